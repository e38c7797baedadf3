/*
 * Draws the skip and shop button pictures as vector sprites. Each public method makes its sprite
 * on the first call and keeps it in a function-local static, so later calls hand out the same one.
 * The sprite holds a plain paint function, which does the drawing when the sprite is painted into
 * a box.
 */
#include "ui/screens/icons/ScreenIcons.h"

#include <array>

#include "meta/IconSpec.h"
#include "ui/screens/icons/IconCanvas.h"

namespace Swishfall::UI::Views {

namespace {

constexpr float NATURAL_SIZE = 128.0F;
constexpr Platform::Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Platform::Color GOLD{1.0F, 0.82F, 0.4F, 1.0F};

Platform::UI::SpritePtr Make(const char* name, void (*paint)(const IconCanvas&)) {
    return Platform::UI::MakeVectorSprite(name, {NATURAL_SIZE, NATURAL_SIZE},
                                          [paint](Platform::Painter& painter, const Platform::RectF& box) {
                                              // The icon description is a default one, so the
                                              // paint functions bring their own colours instead of
                                              // using the canvas's Main and Accent.
                                              paint(IconCanvas(painter, box, Meta::IconSpec{}));
                                          });
}

void PaintSkip(const IconCanvas& c) {
    for (const float x : {0.16F, 0.5F}) {
        // The tips lie 0.34 past x, at 0.5 and 0.84, so the second chevron starts where the first
        // ends and both sides keep a margin of 0.16.
        const std::array<Platform::Vector2, 3> chevron{
            Platform::Vector2{x, 0.22F}, Platform::Vector2{x + 0.34F, 0.5F}, Platform::Vector2{x, 0.78F}};
        c.Polygon(chevron, WHITE, IconCanvas::INK, 0.06F);
    }
}

void PaintShop(const IconCanvas& c) {
    // The bag hides the handle's lower half.
    c.Ring({0.5F, 0.32F}, 0.15F, 0.045F, IconCanvas::INK);
    const std::array<Platform::Vector2, 4> bag{
        Platform::Vector2{0.18F, 0.36F}, Platform::Vector2{0.82F, 0.36F}, Platform::Vector2{0.88F, 0.9F},
        Platform::Vector2{0.12F, 0.9F}};
    c.Polygon(bag, WHITE, IconCanvas::INK, 0.06F);
    c.Disc({0.5F, 0.63F}, 0.16F, GOLD, IconCanvas::Darker(GOLD, 0.35F), 0.04F);
    c.Disc({0.5F, 0.63F}, 0.06F, IconCanvas::Darker(GOLD, 0.35F));
}

}  // namespace

Platform::UI::SpritePtr ScreenIcons::Skip() {
    static const Platform::UI::SpritePtr sprite = Make("screen:skip", PaintSkip);
    return sprite;
}

Platform::UI::SpritePtr ScreenIcons::Shop() {
    static const Platform::UI::SpritePtr sprite = Make("screen:shop", PaintShop);
    return sprite;
}

}  // namespace Swishfall::UI::Views

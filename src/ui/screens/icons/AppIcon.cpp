/*
 * Paints the app icon from shapes placed in a unit square, so one set of proportions serves every
 * size. Paint prepares the bitmap and canvas, and PaintBadge layers the picture from back to
 * front: badge, net, ball, rim. That order makes the ball hide the strings behind it and the rim
 * cross in front of the ball.
 */
#include "ui/screens/icons/AppIcon.h"

#include <algorithm>
#include <array>

#include "meta/IconSpec.h"
#include "platform/render/Painter.h"
#include "ui/screens/icons/IconCanvas.h"
#include "ui/screens/icons/IconPainter.h"

namespace Swishfall::UI::Views {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr Color SKY = Color::FromBytes(0x4F, 0xA3, 0xE0);
constexpr Color RIM = Color::FromBytes(0xE6, 0x39, 0x46);
constexpr Color NET = Color::FromBytes(0xF4, 0xF6, 0xF8);
// The game's first ball: the skins catalogue's orange basketball.
const Meta::IconSpec BALL{"basketball", {{0xF7, 0x7F, 0x00}, {0x3B, 0x1F, 0x0E}}};

// Shared by the net, the ball and the rim, so moving the hoop moves all three. y grows downwards.
constexpr float RIM_Y = 0.6F;
constexpr float RIM_HALF_WIDTH = 0.27F;

void PaintNet(const IconCanvas& c) {
    // Strings from the rim down to the narrower bottom, crossed once.
    constexpr int STRINGS = 5;
    constexpr float BOTTOM_Y = 0.85F;
    constexpr float BOTTOM_HALF_WIDTH = 0.16F;
    const float width = 0.022F;
    for (int i = 0; i < STRINGS; ++i) {
        // Runs from 0 to 1 across the strings. The first goes from x = 0.23 at the rim to 0.34 at
        // the bottom, and the middle one hangs straight at 0.5.
        const float t = static_cast<float>(i) / static_cast<float>(STRINGS - 1);
        const std::array<Vector2, 2> string{
            Vector2{0.5F - RIM_HALF_WIDTH + t * 2.0F * RIM_HALF_WIDTH, RIM_Y},
            Vector2{0.5F - BOTTOM_HALF_WIDTH + t * 2.0F * BOTTOM_HALF_WIDTH, BOTTOM_Y}};
        c.Line(string, width, NET);
    }
    const float middleY = (RIM_Y + BOTTOM_Y) * 0.5F;
    // Halfway down, the half width is the mean of the two, 0.215, so the crossing string ends
    // exactly on the outer strings.
    const float middleHalf = (RIM_HALF_WIDTH + BOTTOM_HALF_WIDTH) * 0.5F;
    const std::array<Vector2, 2> across{Vector2{0.5F - middleHalf, middleY},
                                        Vector2{0.5F + middleHalf, middleY}};
    c.Line(across, width, NET);
}

void PaintBadge(const IconCanvas& c) {
    c.RoundedBox({0.5F, 0.5F}, {0.46F, 0.46F}, 0.2F, SKY, IconCanvas::Edge(SKY), 0.03F);
    // The ball drops in from above: half of it already inside the rim, the rim's front in front of it.
    PaintNet(c);
    constexpr float BALL_SIDE = 0.5F;
    const Vector2 ballCentre{0.5F, RIM_Y - 0.16F};
    // The icon painter wants a box in the painter's own coordinates, so both corners are
    // converted. In the unit square the box spans y from 0.19 to 0.69, reaching below the rim at
    // 0.6.
    const Vector2 topLeft = c.At(ballCentre.x - BALL_SIDE * 0.5F, ballCentre.y - BALL_SIDE * 0.5F);
    const Vector2 bottomRight = c.At(ballCentre.x + BALL_SIDE * 0.5F, ballCentre.y + BALL_SIDE * 0.5F);
    const Platform::RectF ballBox{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    IconPainter::Paint(c.Painter(), ballBox, BALL);
    c.Capsule({0.5F - RIM_HALF_WIDTH, RIM_Y}, {0.5F + RIM_HALF_WIDTH, RIM_Y}, 0.035F, RIM,
              IconCanvas::Edge(RIM), 0.012F);
}

}  // namespace

Platform::Bitmap AppIcon::Paint(int size) {
    size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    Platform::Bitmap icon(size, size, 0);
    Platform::Painter painter(icon);
    const Platform::RectF box{0.0F, 0.0F, static_cast<float>(size), static_cast<float>(size)};
    // The spec carries no colours, as the badge uses the constants above.
    PaintBadge(IconCanvas(painter, box, Meta::IconSpec{"app", {}}));
    return icon;
}

}  // namespace Swishfall::UI::Views

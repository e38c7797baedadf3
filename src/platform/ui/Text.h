#pragma once

#include <string>

#include "platform/render/TextRenderer.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

// UTF-8 text in the one CJK-capable font, laid out in the widget's rectangle. Sizes are canvas units and
// scale with the canvas. Text does not take the pointer unless RaycastTarget is set.
class Text final : public Graphic {
public:
    Text() { RaycastTarget = false; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    float FontSize = 40.0F;
    bool Bold = false;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    // Breaks lines at the rectangle's width.
    bool Wrap = true;
    // Shrinks the size (down to MinFontSize) until the text fits the rectangle.
    bool BestFit = false;
    float MinFontSize = 24.0F;
    float LineSpacing = 1.0F;
    Color OutlineColor = Color::Clear();
    // Canvas units.
    float OutlineWidth = 0.0F;
    Color ShadowColor = Color::Clear();
    Vector2 ShadowOffset{0.0F, -4.0F};

    void Draw(DrawContext& context) const override;

    // The block as last drawn, in pixels, and the box it was placed in.
    struct Shown {
        TextBlock Block;
        RectF Box;
        bool Valid = false;
    };
    const Shown& LastShown() const { return _shown; }
    // Width and height, in canvas units, of the text laid out at FontSize on one line per '\n'.
    Vector2 PreferredSize() const;

private:
    struct LayoutKey {
        std::string Text;
        int PixelSize = 0;
        int WrapWidth = 0;
        int MaxHeight = 0;
        bool Bold = false;
        bool BestFit = false;
        float LineSpacing = 1.0F;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };

    std::string _text;
    mutable LayoutKey _key;
    mutable Shown _shown;
};

}  // namespace Platform::UI

#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Platform::UI {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A sprite, or without one a rounded rectangle in the colour, with an optional outline, a lighter top and a
// soft drop shadow. A fill shows only part of it (progress bars, countdown rings).
class Image final : public Graphic {
public:
    SpritePtr Sprite;
    bool PreserveAspect = false;
    // Canvas units.
    float CornerRadius = 0.0F;
    Color OutlineColor = Color::Clear();
    float OutlineWidth = 0.0F;
    // A lighter top half, for buttons and panels.
    bool Shaded = false;
    Color ShadowColor = Color::Clear();
    Vector2 ShadowOffset{0.0F, -10.0F};
    float ShadowSoftness = 24.0F;
    FillMethod Fill = FillMethod::None;
    // 0..1; Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top.
    float FillAmount = 1.0F;

    void Draw(DrawContext& context) const override;
};

}  // namespace Platform::UI

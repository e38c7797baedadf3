/*
 * Draws an image as a shadow, then either its sprite or a rounded rectangle or pie in its colour.
 * Draw shrinks the rectangle for a linear fill while still in canvas units, and then turns it into
 * a pixel centre, half size and angle that the later steps share. The main colour comes from
 * Graphic's Effective, so the state tint and group fading are already in it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform::UI {

namespace {

Color Lighter(Color c, float t) {
    return {c.r + (1.0F - c.r) * t, c.g + (1.0F - c.g) * t, c.b + (1.0F - c.b) * t, c.a};
}

}  // namespace

void Image::Draw(DrawContext& context) const {
    const Color color = Effective(context.Alpha);
    const Placement& where = context.Where;
    UIRect rect = where.Rect;
    if (Fill == FillMethod::Horizontal) {
        // Scales the shape rather than cropping it: at 0.25 a 200 wide rectangle becomes 50 wide,
        // and a sprite is squeezed into that.
        rect.XMax = rect.XMin + rect.Width() * std::clamp(FillAmount, 0.0F, 1.0F);
    } else if (Fill == FillMethod::Vertical) {
        rect.YMax = rect.YMin + rect.Height() * std::clamp(FillAmount, 0.0F, 1.0F);
    }
    // Radial leaves the rectangle alone, so an empty pie is caught by the FillAmount test.
    if (rect.Width() <= 0.0F || rect.Height() <= 0.0F || (Fill != FillMethod::None && FillAmount <= 0.0F)) {
        return;
    }
    const Vector2 scale = where.Scale();
    const Vector2 centre = where.ToPixels.Apply(rect.Centre());
    Vector2 half{rect.Width() * 0.5F * scale.x, rect.Height() * 0.5F * scale.y};
    const float angle = where.ToPixels.Angle();
    const bool aligned = where.ToPixels.IsAxisAligned();
    Painter& painter = context.Target;

    if (ShadowColor.a > 0.0F && color.a > 0.0F) {
        const Vector2 offset = where.ToPixels.ApplyVector(ShadowOffset);
        const float soft = std::max(1.0F, ShadowSoftness * scale.y);
        const float radius = CornerRadius * std::min(scale.x, scale.y);
        ShapeStyle shadow{Paint::Solid(ShadowColor.WithAlpha(ShadowColor.a * color.a)), Color::Clear(), 0.0F,
                          soft};
        if (!Sprite && aligned && color.a >= 1.0F && Fill == FillMethod::None) {
            // An opaque panel hides its own shadow under it: only what shows around it is drawn.
            painter.FillRoundedRectAround(centre + offset, half, radius, shadow, {centre, half, radius});
        } else {
            painter.FillRoundedRect(centre + offset, half, radius, angle, shadow);
        }
    }

    if (Sprite) {
        if (PreserveAspect) {
            const Vector2 natural = Sprite->Size();
            if (natural.x > 0.0F && natural.y > 0.0F) {
                // Half {100, 50} with a 128 x 128 sprite gives k = 0.39 and half {50, 50}: the
                // tighter side decides.
                const float k = std::min(half.x / natural.x, half.y / natural.y);
                half = natural * k;
            }
        }
        if (aligned) {
            Sprite->Draw(painter,
                         {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y}, color);
        } else {
            Sprite->DrawRotated(painter, centre, half * 2.0F, angle, color);
        }
        return;
    }
    if (color.a <= 0.0F && (OutlineColor.a <= 0.0F || OutlineWidth <= 0.0F)) {
        return;
    }
    ShapeStyle style;
    style.Fill = Shaded ? Paint::Vertical(Lighter(color, 0.22F), centre.y - half.y, color, centre.y)
                        : Paint::Solid(color);
    if (OutlineWidth > 0.0F && OutlineColor.a > 0.0F) {
        // Leaves out the image's own alpha, so an outline can surround a transparent fill, yet it
        // still fades with the group and the tint.
        style.Outline = OutlineColor.WithAlpha(OutlineColor.a * context.Alpha * StateTint.a);
        style.OutlineWidth = std::max(1.0F, OutlineWidth * scale.y);
    }
    if (Fill == FillMethod::Radial && FillAmount < 1.0F) {
        // A pie from twelve o'clock, clockwise, over the inscribed ellipse.
        std::vector<Vector2> pie;
        pie.push_back(centre);
        const float sweep = 2.0F * Mathf::PI * std::clamp(FillAmount, 0.0F, 1.0F);
        // About one step per 4 pixels along the longer radius: half a turn at radius 40 is 125.7
        // pixels and gives 31 steps. The floor of 4 keeps small pies from collapsing.
        const int steps = std::max(4, static_cast<int>(sweep * std::max(half.x, half.y) / 4.0F));
        for (int i = 0; i <= steps; ++i) {
            const float a = -Mathf::PI * 0.5F + sweep * static_cast<float>(i) / static_cast<float>(steps);
            pie.push_back({centre.x + std::cos(a + angle) * half.x, centre.y + std::sin(a + angle) * half.y});
        }
        painter.FillPolygon(pie, style.Fill);
        return;
    }
    painter.FillRoundedRect(centre, half, CornerRadius * std::min(scale.x, scale.y), angle, style);
}

}  // namespace Platform::UI

/*
 * Turns shapes given in fractions of an icon's square into pixel calls on the painter. The
 * constructor fixes the square and the two colours; after that, the shape methods convert
 * positions with At, lengths with Length and line widths with Stroke, and most fill with the
 * gradient from Lit. Erase and Desaturate instead rewrite pixels already in the painter's bitmap,
 * so they have to run after the shapes they should affect. The static helpers build point lists
 * and shades, and IconShape finds and runs a painter by name.
 */
#include "ui/screens/icons/IconCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Bitmap.h"
#include "platform/render/PixelOps.h"

namespace Swishfall::UI::Views {

using Platform::Color;
using Platform::Vector2;

namespace {

// How far the top of a shape moves towards white: a channel of 0.5 becomes 0.65.
constexpr float LIGHT_TOP = 0.3F;

Color ToRender(const Meta::Color& c) {
    return Color::FromBytes(c.R, c.G, c.B);
}

}  // namespace

// The painter is kept by reference and must outlive the canvas.
IconCanvas::IconCanvas(Platform::Painter& painter, const Platform::RectF& box, const Meta::IconSpec& icon)
    : _painter(painter), _box(box) {
    // The largest square that fits, centred in the box: a box of 100 by 60 gives a side of 60,
    // moved 20 to the right.
    _side = std::min(box.Width(), box.Height());
    _x = box.X0 + (box.Width() - _side) * 0.5F;
    _y = box.Y0 + (box.Height() - _side) * 0.5F;
    _main = icon.Colors.empty() ? NEUTRAL : ToRender(icon.Colors[0]);
    // Reads _main, so it has to come after the line that sets it.
    _accent = icon.Colors.size() > 1 ? ToRender(icon.Colors[1]) : Darker(_main, 0.35F);
}

// A width of 0.022 on a 32 pixel icon would be 0.7 pixels and becomes 1. Zero becomes 1 as well,
// so callers must test for "no outline" before calling this.
float IconCanvas::Stroke(float fraction) const {
    return std::max(1.0F, fraction * _side);
}

// Lighter leaves alpha alone, so a translucent fill stays as translucent at the top, and a clear
// fill stays invisible.
Platform::Paint IconCanvas::Lit(Color color, float top, float bottom) const {
    return Platform::Paint::Vertical(Lighter(color, LIGHT_TOP), _y + top * _side, color, _y + bottom * _side);
}

Platform::ShapeStyle IconCanvas::Style(Platform::Paint fill, Color outline, float outlineWidth) const {
    Platform::ShapeStyle style{fill};
    // Both tests are needed: without the width test, Stroke would turn a width of zero into a one
    // pixel outline.
    if (outline.a > 0.0F && outlineWidth > 0.0F) {
        style.Outline = outline;
        style.OutlineWidth = Stroke(outlineWidth);
    }
    return style;
}

void IconCanvas::Disc(Vector2 centre, float radius, Color fill, Color outline, float outlineWidth) const {
    _painter.FillCircle(At(centre), Length(radius),
                        Style(Lit(fill, centre.y - radius, centre.y + radius), outline, outlineWidth));
}

void IconCanvas::Ellipse(Vector2 centre, Vector2 radii, float angle, Color fill, Color outline,
                         float outlineWidth) const {
    // The ellipse may be turned, so the gradient spans the larger radius, which is enough at any
    // angle. A flat ellipse then shows only the middle of the gradient: radii of 0.05 and 0.03
    // turned by 0.4 reach about 0.034 up and down, within a gradient of 0.05 each way.
    const float reach = std::max(radii.x, radii.y);
    _painter.FillEllipse(At(centre), {Length(radii.x), Length(radii.y)}, angle,
                         Style(Lit(fill, centre.y - reach, centre.y + reach), outline, outlineWidth));
}

void IconCanvas::Ring(Vector2 centre, float radius, float halfWidth, Color fill, Color outline,
                      float outlineWidth) const {
    // The gradient spans the whole ring, not the thickness of its band, so the top of the ring is
    // light and the bottom has the plain colour.
    const float reach = radius + halfWidth;
    _painter.FillRing(At(centre), Length(radius), Length(halfWidth),
                      Style(Lit(fill, centre.y - reach, centre.y + reach), outline, outlineWidth));
}

void IconCanvas::RoundedBox(Vector2 centre, Vector2 halfSize, float radius, Color fill, Color outline,
                            float outlineWidth) const {
    _painter.FillRoundedRect(
        At(centre), {Length(halfSize.x), Length(halfSize.y)}, Length(radius), 0.0F,
        Style(Lit(fill, centre.y - halfSize.y, centre.y + halfSize.y), outline, outlineWidth));
}

void IconCanvas::Capsule(Vector2 a, Vector2 b, float radius, Color fill, Color outline,
                         float outlineWidth) const {
    // The end points are the centres of the round caps, so the radius is added to get the true top
    // and bottom.
    const float top = std::min(a.y, b.y) - radius;
    const float bottom = std::max(a.y, b.y) + radius;
    _painter.FillCapsule(At(a), At(b), Length(radius), Style(Lit(fill, top, bottom), outline, outlineWidth));
}

void IconCanvas::Polygon(std::span<const Vector2> points, Color fill, Color outline,
                         float outlineWidth) const {
    // Also protects the code below, which dereferences the lowest and highest point and needs a
    // list that isn't empty.
    if (points.size() < 3) {
        return;
    }
    const std::vector<Vector2> pixels = ToPixels(points);
    if (outline.a > 0.0F && outlineWidth > 0.0F) {
        _painter.StrokePolyline(pixels, Stroke(outlineWidth), Platform::Paint::Solid(outline), true);
    }
    // Searches the original points rather than `pixels`, because Lit expects fractions and
    // converts them itself.
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    _painter.FillPolygon(pixels, Lit(fill, low->y, high->y));
}

void IconCanvas::Line(std::span<const Vector2> points, float width, Color color, bool closed) const {
    if (points.size() < 2) {
        return;
    }
    _painter.StrokePolyline(ToPixels(points), Stroke(width), Platform::Paint::Solid(color), closed);
}

void IconCanvas::Shine(Vector2 centre, Vector2 radii, float angle, float strength) const {
    // Built directly because Style sets only a fill and an outline. The fourth value follows the
    // thinner radius, with a floor of 1.5 pixels: radii of 0.1 and 0.045 on a 100 pixel square
    // give 3.6.
    const Platform::ShapeStyle glow{Platform::Paint::Solid(Color::White().WithAlpha(strength)),
                                    Color::Clear(), 0.0F,
                                    std::max(1.5F, Length(std::min(radii.x, radii.y)) * 0.8F)};
    _painter.FillEllipse(At(centre), {Length(radii.x), Length(radii.y)}, angle, glow);
}

// Scales the stored pixels down, since painting a clear colour over them would leave them as they
// are. Anything drawn beneath the icon inside the circle goes too.
void IconCanvas::Erase(Vector2 centre, float radius) const {
    Platform::Bitmap& target = _painter.Target();
    const Vector2 c = At(centre);
    const float r = Length(radius);
    // The extra pixel on each side makes room for the soft edge, and the clip keeps the loops
    // inside the area the painter may touch.
    const Platform::RectI bounds =
        Platform::RectF{c.x - r - 1.0F, c.y - r - 1.0F, c.x + r + 1.0F, c.y + r + 1.0F}.Outer().Intersect(
            _painter.Clip());
    for (int y = bounds.Y0; y < bounds.Y1; ++y) {
        Platform::Pixel* row = target.Row(y);
        const float dy = static_cast<float>(y) + 0.5F - c.y;
        for (int x = bounds.X0; x < bounds.X1; ++x) {
            const float dx = static_cast<float>(x) + 0.5F - c.x;
            // The share of the pixel inside the circle, measured from the pixel's centre: with r =
            // 37, a distance of 36.5 gives 1, 37 gives 0.5 and 37.5 gives 0.
            const float inside = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5F, 0.0F, 1.0F);
            row[x] = Platform::PixelOps::Scale(row[x], Platform::PixelOps::FactorOf(1.0F - inside));
        }
    }
}

void IconCanvas::Desaturate() const {
    Platform::Bitmap& target = _painter.Target();
    // Uses the whole box rather than the centred square, so anything else already painted within
    // the box turns grey as well.
    const Platform::RectI bounds = _box.Outer().Intersect(_painter.Clip());
    for (int y = bounds.Y0; y < bounds.Y1; ++y) {
        Platform::Pixel* row = target.Row(y);
        for (int x = bounds.X0; x < bounds.X1; ++x) {
            // Alpha is in the top byte, then red, green and blue. The weights below add up to 256,
            // so the shift by 8 divides by their sum and the added 128 rounds: opaque pure red
            // gives (255 * 77 + 128) >> 8 = 77. Capping at alpha keeps the pixel valid as a
            // premultiplied one.
            const Platform::Pixel p = row[x];
            const std::uint32_t a = p >> 24;
            const std::uint32_t r = (p >> 16) & 0xFFU;
            const std::uint32_t g = (p >> 8) & 0xFFU;
            const std::uint32_t b = p & 0xFFU;
            // Premultiplied channels keep their weights, so the luminance stays premultiplied too.
            const auto luma =
                static_cast<std::uint8_t>(std::min(a, (r * 77U + g * 151U + b * 28U + 128U) >> 8));
            row[x] = Platform::PackPixel(luma, luma, luma, static_cast<std::uint8_t>(a));
        }
    }
}

// Returns steps + 1 points, both ends included, so a full turn repeats its first point. `steps`
// must be at least 1, as zero would divide zero by zero.
std::vector<Vector2> IconCanvas::Arc(Vector2 centre, float radius, float from, float to, int steps) {
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

std::vector<Vector2> IconCanvas::Star(Vector2 centre, float outer, float inner, int points) {
    std::vector<Vector2> star;
    star.reserve(static_cast<std::size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate every PI / points, 36 degrees for five tips. The list doesn't
        // repeat its first point; Polygon closes the shape.
        const float a = -Platform::Mathf::PI * 0.5F +
                        Platform::Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        star.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return star;
}

// An amount of 0 keeps the colour and 1 gives white.
Color IconCanvas::Lighter(Color c, float amount) {
    return {c.r + (1.0F - c.r) * amount, c.g + (1.0F - c.g) * amount, c.b + (1.0F - c.b) * amount, c.a};
}

Color IconCanvas::Darker(Color c, float amount) {
    const float keep = 1.0F - amount;
    return {c.r * keep, c.g * keep, c.b * keep, c.a};
}

Color IconCanvas::Edge(Color c) {
    // A channel of 1.0 first drops to 0.55; for red, moving 35 % of the way to INK's 0.11 then
    // gives about 0.40.
    return Color::Lerp(Darker(c, 0.45F), INK, 0.35F);
}

std::vector<Vector2> IconCanvas::ToPixels(std::span<const Vector2> points) const {
    std::vector<Vector2> pixels;
    pixels.reserve(points.size());
    for (const Vector2 p : points) {
        pixels.push_back(At(p));
    }
    return pixels;
}

bool IconShape::PaintNamed(std::span<const IconShape> shapes, std::string_view name,
                           const IconCanvas& canvas) {
    const IconShape* found = Find(shapes, name);
    if (found == nullptr) {
        return false;
    }
    // Called without a null check, so each entry in a table needs a function.
    found->Paint(canvas);
    return true;
}

// Compares whole names, case included, and the first of two equal names wins. The result points
// into the caller's table and is valid only as long as that table.
const IconShape* IconShape::Find(std::span<const IconShape> shapes, std::string_view name) {
    const auto it =
        std::find_if(shapes.begin(), shapes.end(), [name](const IconShape& s) { return s.Name == name; });
    return it == shapes.end() ? nullptr : &*it;
}

}  // namespace Swishfall::UI::Views

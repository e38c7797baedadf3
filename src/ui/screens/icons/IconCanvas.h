#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "meta/IconSpec.h"
#include "platform/engine/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/Painter.h"

namespace Swishfall::UI::Views {

// What an icon's shape is painted with: the painter, the square inside the sprite's box and the icon's
// colours. Shapes are written in fractions of that square ((0, 0) top left, (1, 1) bottom right), so each is
// written once for every size it is shown at.
class IconCanvas {
public:
    static constexpr Platform::Color INK{0.11F, 0.21F, 0.34F, 1.0F};
    static constexpr Platform::Color NEUTRAL{0.68F, 0.71F, 0.74F, 1.0F};

    IconCanvas(Platform::Painter& painter, const Platform::RectF& box, const Meta::IconSpec& icon);

    Platform::Painter& Painter() const { return _painter; }
    // The first colour (neutral grey for an icon without colours).
    Platform::Color Main() const { return _main; }
    // The second colour; a darker shade of the main one when the icon has a single colour.
    Platform::Color Accent() const { return _accent; }

    Platform::Vector2 At(float u, float v) const { return {_x + u * _side, _y + v * _side}; }
    Platform::Vector2 At(Platform::Vector2 uv) const { return At(uv.x, uv.y); }
    float Length(float fraction) const { return fraction * _side; }
    // A line width that never thins below one pixel, so small renditions keep their outlines.
    float Stroke(float fraction) const;

    // Lighter at `top`, the colour itself at `bottom` (rows in fractions): the game's top-lit shading.
    Platform::Paint Lit(Platform::Color color, float top, float bottom) const;

    void Disc(Platform::Vector2 centre, float radius, Platform::Color fill,
              Platform::Color outline = Platform::Color::Clear(), float outlineWidth = 0.0F) const;
    void Ellipse(Platform::Vector2 centre, Platform::Vector2 radii, float angle, Platform::Color fill,
                 Platform::Color outline = Platform::Color::Clear(), float outlineWidth = 0.0F) const;
    void Ring(Platform::Vector2 centre, float radius, float halfWidth, Platform::Color fill,
              Platform::Color outline = Platform::Color::Clear(), float outlineWidth = 0.0F) const;
    void RoundedBox(Platform::Vector2 centre, Platform::Vector2 halfSize, float radius, Platform::Color fill,
                    Platform::Color outline = Platform::Color::Clear(), float outlineWidth = 0.0F) const;
    void Capsule(Platform::Vector2 a, Platform::Vector2 b, float radius, Platform::Color fill,
                 Platform::Color outline = Platform::Color::Clear(), float outlineWidth = 0.0F) const;
    // Top-lit fill; the outline is stroked on the edge first so that half of it shows outside the fill.
    void Polygon(std::span<const Platform::Vector2> points, Platform::Color fill,
                 Platform::Color outline = Platform::Color::Clear(), float outlineWidth = 0.0F) const;
    void Line(std::span<const Platform::Vector2> points, float width, Platform::Color color,
              bool closed = false) const;
    // A soft white highlight, the gloss on the upper left of round things.
    void Shine(Platform::Vector2 centre, Platform::Vector2 radii, float angle, float strength = 0.4F) const;
    // Clears everything inside the circle (anti-aliased), for the see-through middle of a frame.
    void Erase(Platform::Vector2 centre, float radius) const;
    // Every painted pixel of the box to its luminance: the "not owned" look.
    void Desaturate() const;

    // Points on a circle, angles in radians, clockwise on screen from three o'clock.
    static std::vector<Platform::Vector2> Arc(Platform::Vector2 centre, float radius, float from, float to,
                                              int steps);
    // A star of `points` tips around `centre`, the first tip straight up.
    static std::vector<Platform::Vector2> Star(Platform::Vector2 centre, float outer, float inner,
                                               int points = 5);
    static Platform::Color Lighter(Platform::Color color, float amount);
    static Platform::Color Darker(Platform::Color color, float amount);
    // The outline that goes with a colour: a dark, slightly inky shade of it.
    static Platform::Color Edge(Platform::Color color);

private:
    std::vector<Platform::Vector2> ToPixels(std::span<const Platform::Vector2> points) const;
    Platform::ShapeStyle Style(Platform::Paint fill, Platform::Color outline, float outlineWidth) const;

    Platform::Painter& _painter;
    Platform::RectF _box;
    float _x;
    float _y;
    float _side;
    Platform::Color _main;
    Platform::Color _accent;
};

// One named picture of a family of icons.
struct IconShape {
    std::string_view Name;
    void (*Paint)(const IconCanvas& canvas);

    // The entry named `name`, or nullptr.
    static const IconShape* Find(std::span<const IconShape> shapes, std::string_view name);
    // Paints the entry named `name`; false when there is none.
    static bool PaintNamed(std::span<const IconShape> shapes, std::string_view name,
                           const IconCanvas& canvas);
};

}  // namespace Swishfall::UI::Views

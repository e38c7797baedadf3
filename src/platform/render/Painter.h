#pragma once

#include <span>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"

namespace Platform {

// Half-open pixel rectangle [X0, X1) x [Y0, Y1).
struct RectI {
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;

    int Width() const { return X1 - X0; }
    int Height() const { return Y1 - Y0; }
    bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
    RectI Intersect(const RectI& o) const;
    friend bool operator==(const RectI&, const RectI&) = default;
};

struct RectF {
    float X0 = 0.0F;
    float Y0 = 0.0F;
    float X1 = 0.0F;
    float Y1 = 0.0F;

    float Width() const { return X1 - X0; }
    float Height() const { return Y1 - Y0; }
    // The pixels this rectangle touches.
    RectI Outer() const;
};

struct RoundedBox {
    Vector2 Centre;
    Vector2 HalfSize;
    float Radius = 0.0F;
};

// What fills a shape: one colour, or a vertical gradient between two pixel rows (the colours hold beyond).
struct Paint {
    Color Top = Color::White();
    Color Bottom = Color::White();
    float TopY = 0.0F;
    float BottomY = 0.0F;

    static Paint Solid(Color c) { return {c, c, 0.0F, 0.0F}; }
    static Paint Vertical(Color top, float topY, Color bottom, float bottomY) {
        return {top, bottom, topY, bottomY};
    }
    bool IsSolid() const { return Top == Bottom || TopY == BottomY; }
    Color At(float y) const;
};

struct ShapeStyle {
    Paint Fill;
    Color Outline = Color::Clear();
    // Pixels, inside the shape's edge.
    float OutlineWidth = 0.0F;
    // Pixels the edge ramps over: 1 is a crisp anti-aliased edge, more is soft (shadows, glows).
    float Softness = 1.0F;
};

// Closed contours filled together with the non-zero rule. Contours are turned to one orientation when added,
// so overlapping pieces (the segments and joints of a stroke) make a union rather than cancelling.
class Path {
public:
    void AddPolygon(std::span<const Vector2> points);
    void AddCircle(Vector2 centre, float radius);
    // A thick segment with round ends.
    void AddCapsule(Vector2 a, Vector2 b, float halfWidth);
    bool Empty() const { return _contours.empty(); }
    const std::vector<std::vector<Vector2>>& Contours() const { return _contours; }
    void Clear() { _contours.clear(); }

private:
    std::vector<std::vector<Vector2>> _contours;
};

// Draws anti-aliased shapes into a bitmap, all in pixel coordinates (x right, y down, pixel centres at .5).
// Analytic shapes use signed distances, skipping over runs that are wholly inside or outside, so large
// shapes cost little more than their edges; polygons and paths use exact area coverage. Angles are radians
// in pixel space: a local point p lands at centre + R(angle) p.
class Painter {
public:
    explicit Painter(Bitmap& target);

    Bitmap& Target() { return _target; }
    const RectI& Clip() const { return _clip; }
    // Intersected with the target.
    void SetClip(const RectI& clip);
    void ResetClip();

    void FillRect(const RectF& rect, const Paint& paint);
    void FillCircle(Vector2 centre, float radius, const ShapeStyle& style);
    void FillEllipse(Vector2 centre, Vector2 radii, float angle, const ShapeStyle& style);
    void FillCapsule(Vector2 a, Vector2 b, float radius, const ShapeStyle& style);
    void FillRoundedRect(Vector2 centre, Vector2 halfSize, float radius, float angle,
                         const ShapeStyle& style);
    // Upright, leaving untouched the pixels wholly inside the upright rounded box `hole`: a drop shadow under
    // an opaque panel only shows around it.
    void FillRoundedRectAround(Vector2 centre, Vector2 halfSize, float radius, const ShapeStyle& style,
                               const RoundedBox& hole);
    // A band of `halfWidth` on each side of the circle of `radius`.
    void FillRing(Vector2 centre, float radius, float halfWidth, const ShapeStyle& style);
    void FillPolygon(std::span<const Vector2> points, const Paint& paint);
    void FillPath(const Path& path, const Paint& paint);
    void StrokePolyline(std::span<const Vector2> points, float width, const Paint& paint,
                        bool closed = false);
    // The mask's coverage tinted with `tint`, top-left corner at (x, y).
    void DrawMask(const AlphaMask& mask, int x, int y, Color tint);
    // Scaled with bilinear filtering into `dest`; `tint` multiplies the picture (white leaves it as it is).
    void DrawBitmap(const Bitmap& bitmap, const RectF& dest, Color tint = Color::White());
    // Centred at `centre`, `size` pixels before the rotation.
    void DrawBitmapRotated(const Bitmap& bitmap, Vector2 centre, Vector2 size, float angle,
                           Color tint = Color::White());

private:
    void FillUprightRoundedRect(Vector2 centre, Vector2 halfSize, float radius, const ShapeStyle& style,
                                const RoundedBox* hole);
    // `span(py, x0, x1, d)` may name, for the row at pixel-centre height py, a run of pixel centres over
    // which the field is the constant `d` (or, for d = -infinity, wholly inside the fill); the run is then
    // drawn without evaluating the field.
    template <typename Sdf, typename Span>
    void DrawSdf(const RectF& bounds, const Sdf& sdf, const ShapeStyle& style, const Span& span);
    template <typename Sdf>
    void DrawSdf(const RectF& bounds, const Sdf& sdf, const ShapeStyle& style) {
        DrawSdf(bounds, sdf, style, [](float, float&, float&, float&) { return false; });
    }

    Bitmap& _target;
    RectI _clip;
    std::vector<float> _coverage;
};

}  // namespace Platform

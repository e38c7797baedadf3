/*
 * Rasterizes shapes, glyph masks and pictures on the CPU into one target bitmap, with partial
 * coverage as the antialiasing. Round shapes are described by a signed distance, negative inside,
 * which DrawSdf or FillUprightRoundedRect turns into pixels through SdfShading. Polygons and
 * polylines become a Path, whose edges FillPath accumulates in _coverage and sums along each row.
 * Each drawing routine cuts its bounds to _clip before its row loops, and SetClip keeps _clip
 * within the target, so those loops write without further bounds checks. Calls blend over what is
 * already there, so their order is the stacking order.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/render/PixelOps.h"

namespace Platform {

using PixelOps::Factor;
using PixelOps::FactorOf;
using PixelOps::Over;
using PixelOps::Scale;

// Rectangles that do not meet would give an inverted result, such as X0 = 6 with X1 = 4; they give
// the default rectangle instead, so no caller sees a negative width.
RectI RectI::Intersect(const RectI& o) const {
    RectI r{std::max(X0, o.X0), std::max(Y0, o.Y0), std::min(X1, o.X1), std::min(Y1, o.Y1)};
    if (r.Empty()) {
        return {};
    }
    return r;
}

// Rounds away from the middle so that partly touched pixels are included: 2.3 to 5.1 becomes 2 to
// 6. A plain cast would move negative starts inwards, -0.5 to 0 instead of -1.
RectI RectF::Outer() const {
    return {static_cast<int>(std::floor(X0)), static_cast<int>(std::floor(Y0)),
            static_cast<int>(std::ceil(X1)), static_cast<int>(std::ceil(Y1))};
}

// `y` is in target pixels, and the fills pass the centre of a row. With TopY 10 and BottomY 20, y
// = 12.5 mixes a quarter of the way to Bottom; rows beyond either end keep that end's colour.
Color Paint::At(float y) const {
    if (IsSolid()) {
        return Top;
    }
    return Color::Lerp(Top, Bottom, Mathf::Clamp01((y - TopY) / (BottomY - TopY)));
}

namespace {

// Shoelace formula. `j` trails `i` and starts at the last point, which closes the contour. The
// order (0,0), (1,0), (1,1), (0,1) gives +1 and the reverse gives -1.
float SignedArea(const std::vector<Vector2>& points) {
    float area = 0.0F;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    return area * 0.5F;
}

// Segment count that grows with the radius within fixed limits: radius 2 gives 8, radius 10 gives
// 15, and from about 47 on it stays at 48.
int ArcSegments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(radius * 0.9F)) + 6, 8, 48);
}

// Takes the cosine and sine ready-made so a loop works them out once; passing -s turns the other
// way.
Vector2 Rotate(Vector2 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Bilinear sample with everything outside the picture transparent, so drawn edges come out soft.
Pixel SampleBilinear(const Bitmap& bitmap, float u, float v) {
    // Pixel centres lie at halves: u = 0.5 is exactly column 0, so after the shift the whole part
    // is the left neighbour and the fraction is the weight of the right one.
    const float fu = u - 0.5F;
    const float fv = v - 0.5F;
    const int x0 = static_cast<int>(std::floor(fu));
    const int y0 = static_cast<int>(std::floor(fv));
    // Weights are in 256ths, and each pair (256 - wx and wx) adds up to 256, so the four
    // neighbours together keep full weight.
    const auto wx = static_cast<std::uint32_t>((fu - static_cast<float>(x0)) * 256.0F);
    const auto wy = static_cast<std::uint32_t>((fv - static_cast<float>(y0)) * 256.0F);
    auto fetch = [&](int x, int y) -> Pixel {
        if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height()) {
            return 0;
        }
        return bitmap.At(x, y);
    };
    const Pixel top = Scale(fetch(x0, y0), 256 - wx) + Scale(fetch(x0 + 1, y0), wx);
    const Pixel bottom = Scale(fetch(x0, y0 + 1), 256 - wx) + Scale(fetch(x0 + 1, y0 + 1), wx);
    return Scale(top, 256 - wy) + Scale(bottom, wy);
}

// Holds the sample between the centres of the border pixels, where the transparent surround has no
// weight: at u = Width - 0.5 the right neighbour is outside but wx is 0. The bitmap must not be
// empty, or the clamp's limits would be the wrong way round.
Pixel SampleClamped(const Bitmap& bitmap, float u, float v) {
    u = std::clamp(u, 0.5F, static_cast<float>(bitmap.Width()) - 0.5F);
    v = std::clamp(v, 0.5F, static_cast<float>(bitmap.Height()) - 0.5F);
    return SampleBilinear(bitmap, u, v);
}

}  // namespace

// Gives all contours the same direction, so that overlapping ones add up in FillPath instead of
// cancelling into a hole. It follows that a hole cannot be made by listing its points backwards.
// Fewer than three points add nothing.
void Path::AddPolygon(std::span<const Vector2> points) {
    if (points.size() < 3) {
        return;
    }
    std::vector<Vector2> contour(points.begin(), points.end());
    if (SignedArea(contour) < 0.0F) {
        std::reverse(contour.begin(), contour.end());
    }
    _contours.push_back(std::move(contour));
}

void Path::AddCircle(Vector2 centre, float radius) {
    // ArcSegments is doubled for the full turn: radius 10 gives 30 points.
    const int n = ArcSegments(radius) * 2;
    std::vector<Vector2> contour;
    contour.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a = 2.0F * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        contour.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    AddPolygon(contour);
}

void Path::AddCapsule(Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 d = b - a;
    const float length = d.Magnitude();
    // Points this close have no dependable direction for atan2, so the capsule becomes a dot.
    if (length < 1e-4F) {
        AddCircle(a, halfWidth);
        return;
    }
    const float base = std::atan2(d.y, d.x);
    const int n = std::max(2, ArcSegments(halfWidth) / 2);
    std::vector<Vector2> contour;
    contour.reserve(static_cast<std::size_t>(n) * 2 + 2);
    // Round end at b from +90 to -90 degrees about the direction, then at a from -90 to -270.
    for (int i = 0; i <= n; ++i) {
        const float t = base + Mathf::PI * 0.5F - Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        contour.push_back(b + Vector2(std::cos(t), std::sin(t)) * halfWidth);
    }
    for (int i = 0; i <= n; ++i) {
        const float t = base - Mathf::PI * 0.5F - Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        contour.push_back(a + Vector2(std::cos(t), std::sin(t)) * halfWidth);
    }
    AddPolygon(contour);
}

// Keeps a reference, so the bitmap has to outlive the painter.
Painter::Painter(Bitmap& target) : _target(target) {
    ResetClip();
}

// Replaces the earlier clip rather than narrowing it; a caller that nests clips has to intersect
// them itself. A clip wholly off the target becomes empty, and nothing is drawn.
void Painter::SetClip(const RectI& clip) {
    _clip = clip.Intersect({0, 0, _target.Width(), _target.Height()});
}

void Painter::ResetClip() {
    _clip = {0, 0, _target.Width(), _target.Height()};
}

// Fractional edges are kept: a pixel's coverage is its covered height times its covered width. For
// X from 2.25 to 5.5, columns 3 and 4 are filled whole, column 2 gets 0.75 and column 5 gets 0.5.
void Painter::FillRect(const RectF& rect, const Paint& paint) {
    const RectI r = rect.Outer().Intersect(_clip);
    if (r.Empty()) {
        return;
    }
    const bool solid = paint.IsSolid();
    Pixel fill = ToPixel(paint.Top);
    // Whole interior columns, plus the partly covered ones at the two ends.
    const int inX0 = static_cast<int>(std::ceil(rect.X0));
    // A rectangle inside a single column, say 2.2 to 2.7, gives inX0 = 3 and inX1 = 2: no
    // interior, and the column is handled below as a partial one with cover 0.5.
    const int inX1 = static_cast<int>(std::floor(rect.X1));
    for (int y = r.Y0; y < r.Y1; ++y) {
        const float fy = static_cast<float>(y);
        // The part of this row the rectangle covers, from 0 to 1: the overlap of [Y0, Y1] with [y,
        // y + 1].
        const float coverY = std::min(rect.Y1, fy + 1.0F) - std::max(rect.Y0, fy);
        if (coverY <= 0.0F) {
            continue;
        }
        if (!solid) {
            fill = ToPixel(paint.At(fy + 0.5F));
        }
        const Pixel rowFill = coverY >= 1.0F ? fill : Scale(fill, FactorOf(coverY));
        Pixel* row = _target.Row(y);
        for (int x = r.X0; x < r.X1; ++x) {
            if (x >= inX0 && x < inX1) {
                const int end = std::min(inX1, r.X1);
                PixelOps::FillSpan(row, x, end, rowFill);
                // The loop's own ++x then lands on the first column after the run.
                x = end - 1;
                continue;
            }
            const float fx = static_cast<float>(x);
            const float coverX = std::min(rect.X1, fx + 1.0F) - std::max(rect.X0, fx);
            if (coverX > 0.0F) {
                row[x] = Over(row[x], Scale(rowFill, FactorOf(coverX)));
            }
        }
    }
}

namespace {

// What every distance-field shape works out before its rows: the pixels it may touch, and how a distance
// from its edge (negative inside) becomes a pixel.
struct SdfShading {
    // Members are initialized in the order they are declared, and later ones use earlier ones (Pad
    // needs Soft, Inside needs OutlineWidth), so the declarations below must keep their order. The
    // edge's ramp is Soft wide and centred on distance 0. Softness 1 with an outline of 2 gives
    // Outside 0.5 and Inside -2.5. The lower limit on Soft keeps Inverse finite for a hard edge.
    SdfShading(const RectF& bounds, const ShapeStyle& style, const RectI& clip)
        : Soft(std::max(style.Softness, 0.05F)),
          Pad(Soft * 0.5F + 1.0F),
          Area(RectF{bounds.X0 - Pad, bounds.Y0 - Pad, bounds.X1 + Pad, bounds.Y1 + Pad}.Outer().Intersect(
              clip)),
          HasOutline(style.OutlineWidth > 0.0F && style.Outline.a > 0.0F),
          OutlineWidth(HasOutline ? style.OutlineWidth : 0.0F),
          OutlinePixel(ToPixel(style.Outline)),
          Inverse(1.0F / Soft),
          Outside(0.5F * Soft),
          Inside(-(OutlineWidth + 0.5F * Soft)),
          Solid(style.Fill.IsSolid()),
          Fill(ToPixel(style.Fill.Top)) {}

    // `fill` is the row's fill: a gradient changes it from row to row.
    Pixel Shade(float d, Pixel fill) const {
        if (d <= Inside) {
            return fill;
        }
        if (d >= Outside) {
            return 0;
        }
        // Coverage falls from 1 to 0 across the ramp and is one half on the edge itself: with Soft
        // 2, d = 0 gives (1 - 0) * 0.5.
        const float total = Mathf::Clamp01((Outside - d) * Inverse);
        if (!HasOutline) {
            return Scale(fill, FactorOf(total));
        }
        // The same ramp moved in by the outline's width; what the fill does not take of the total
        // goes to the outline, so the two never exceed it. With softness 1 and outline 2, d = -2
        // gives total 1 and fillCover 0.5, half of each colour.
        const float fillCover = Mathf::Clamp01((Outside - (d + OutlineWidth)) * Inverse);
        return Scale(OutlinePixel, FactorOf(total - fillCover)) + Scale(fill, FactorOf(fillCover));
    }

    float Soft;
    float Pad;   // how far the soft edge reaches out of the bounds, and a pixel for rounding
    RectI Area;  // the bounds, padded for the soft edge, within the clip
    bool HasOutline;
    float OutlineWidth;
    Pixel OutlinePixel;
    float Inverse;
    float Outside;  // from here out nothing is drawn
    float Inside;   // from here in the fill is drawn as it is
    bool Solid;
    Pixel Fill;  // the fill's top colour
};

}  // namespace

// Walks each row from left to right and uses the distance itself to jump over empty pixels and to
// fill solid ones in runs, evaluating `sdf` at each pixel only near the edge. This needs a field
// that changes by about one per pixel at most; a faster one would make the jumps overshoot. `span`
// may report one stretch of a row whose distance is known, or return false for none. `bounds`
// covers the shape without its soft edge, which SdfShading adds.
template <typename Sdf, typename Span>
void Painter::DrawSdf(const RectF& bounds, const Sdf& sdf, const ShapeStyle& style, const Span& span) {
    const SdfShading shading(bounds, style, _clip);
    const RectI& r = shading.Area;
    if (r.Empty()) {
        return;
    }
    const float outside = shading.Outside;
    const float inside = shading.Inside;
    const bool solid = shading.Solid;
    Pixel fill = shading.Fill;
    // Distances of approximate fields may run a little fast; skips stay a little short of them.
    constexpr float SKIP_SAFETY = 0.9F;
    for (int y = r.Y0; y < r.Y1; ++y) {
        const float py = static_cast<float>(y) + 0.5F;
        if (!solid) {
            fill = ToPixel(style.Fill.At(py));
        }
        Pixel* row = _target.Row(y);
        // A known run, as whole pixels, and what goes there.
        int spanStart = r.X1;
        // Start and end both at r.X1 stand for no run, so the loop's test for it never succeeds.
        int spanEnd = r.X1;
        float ix0 = 0.0F;
        float ix1 = 0.0F;
        float spanDistance = 0.0F;
        if (span(py, ix0, ix1, spanDistance) && ix1 >= ix0) {
            // Takes the pixels whose centres lie in the run: 3.2 to 7.8 becomes columns 3 to 7,
            // with centres 3.5 to 7.5.
            spanStart = std::max(r.X0, static_cast<int>(std::ceil(ix0 - 0.5F)));
            spanEnd = std::min(r.X1, static_cast<int>(std::floor(ix1 - 0.5F)) + 1);
            // An empty or clipped-away run is reset, or its stale start would cut the jumps below
            // short.
            if (spanEnd <= spanStart) {
                spanStart = spanEnd = r.X1;
            }
        }
        const Pixel spanPixel = spanStart < spanEnd ? shading.Shade(spanDistance, fill) : fill;
        int x = r.X0;
        while (x < r.X1) {
            if (x >= spanStart && x < spanEnd) {
                PixelOps::FillSpan(row, x, spanEnd, spanPixel);
                x = spanEnd;
                continue;
            }
            const float d = sdf(static_cast<float>(x) + 0.5F, py);
            if (d >= outside) {
                // The edge is at least this far off. With d = 10 and outside = 0.5, 9.5 * 0.9
                // allows 8 pixels beyond the next one. The 1 guarantees progress when the distance
                // rounds to nothing.
                int next = x + 1 + static_cast<int>((d - outside) * SKIP_SAFETY);
                // A jump past the start of the known run would leave the run's first pixels
                // undrawn.
                if (x < spanStart && next > spanStart) {
                    next = spanStart;
                }
                x = next;
                continue;
            }
            if (d <= inside) {
                // The same reasoning inwards: the field cannot climb back to `inside` sooner than
                // this, so those pixels are plain fill.
                int end = std::min(r.X1, x + 1 + static_cast<int>((inside - d) * SKIP_SAFETY));
                // The known run has a pixel of its own, so this fill ends where it starts.
                if (x < spanStart && end > spanStart) {
                    end = spanStart;
                }
                PixelOps::FillSpan(row, x, end, fill);
                x = end;
                continue;
            }
            row[x] = Over(row[x], shading.Shade(d, fill));
            ++x;
        }
    }
}

void Painter::FillCircle(Vector2 centre, float radius, const ShapeStyle& style) {
    if (radius <= 0.0F) {
        return;
    }
    // The radius within which the plain fill shows, equal to radius plus SdfShading's Inside. The
    // outline test and softness limit repeat those in SdfShading and must change with them. Radius
    // 20, outline 2 and softness 1 give 17.5.
    const float inner = radius -
                        (style.OutlineWidth > 0.0F && style.Outline.a > 0.0F ? style.OutlineWidth : 0.0F) -
                        0.5F * std::max(style.Softness, 0.05F);
    DrawSdf(
        {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
        [=](float x, float y) {
            const float dx = x - centre.x;
            const float dy = y - centre.y;
            return std::sqrt(dx * dx + dy * dy) - radius;
        },
        style,
        [=](float py, float& x0, float& x1, float& d) {
            const float dy = py - centre.y;
            if (inner <= 0.0F || std::fabs(dy) >= inner) {
                return false;
            }
            // Half the chord that this row cuts from the inner circle.
            const float half = std::sqrt(inner * inner - dy * dy);
            x0 = centre.x - half;
            x1 = centre.x + half;
            // Any distance at or below Inside yields the fill unchanged; minus infinity is so for
            // every style.
            d = -std::numeric_limits<float>::infinity();
            return true;
        });
}

void Painter::FillEllipse(Vector2 centre, Vector2 radii, float angle, const ShapeStyle& style) {
    if (radii.x <= 0.0F || radii.y <= 0.0F) {
        return;
    }
    // Nearly equal radii make the angle irrelevant, and the circle has an exact distance and a
    // known run per row.
    if (std::fabs(radii.x - radii.y) < 1e-3F) {
        FillCircle(centre, radii.x, style);
        return;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float reach = std::max(radii.x, radii.y);
    // Half extents of the turned ellipse's upright bounding box: at angle 0 they are the radii, at
    // a quarter turn the radii swapped.
    const float ex = std::sqrt(radii.x * radii.x * c * c + radii.y * radii.y * s * s);
    const float ey = std::sqrt(radii.x * radii.x * s * s + radii.y * radii.y * c * c);
    DrawSdf(
        {centre.x - ex, centre.y - ey, centre.x + ex, centre.y + ey},
        [=](float x, float y) {
            // Into the ellipse's frame, then the usual close approximation of its distance.
            const float dx = x - centre.x;
            const float dy = y - centre.y;
            const float qx = dx * c + dy * s;
            const float qy = -dx * s + dy * c;
            const float k0x = qx / radii.x;
            const float k0y = qy / radii.y;
            const float k1x = qx / (radii.x * radii.x);
            const float k1y = qy / (radii.y * radii.y);
            const float k0 = std::sqrt(k0x * k0x + k0y * k0y);
            const float k1 = std::sqrt(k1x * k1x + k1y * k1y);
            // At the centre k0 and k1 both go to zero and the quotient below has no value; the
            // shorter radius is the distance from there to the edge.
            if (k1 < 1e-6F) {
                return -std::min(radii.x, radii.y);
            }
            // k0 is 1 on the edge, and dividing by k1 turns the excess into pixels. With radii 4
            // and 2, the point (6, 0) has k0 = 1.5 and k1 = 0.375, giving 1.5 * 0.5 / 0.375 = 2.
            // The lower limit holds because no inside point is farther from the edge than the
            // longer radius.
            return std::max(k0 * (k0 - 1.0F) / k1, -reach);
        },
        style);
}

void Painter::FillCapsule(Vector2 a, Vector2 b, float radius, const ShapeStyle& style) {
    if (radius <= 0.0F) {
        return;
    }
    const Vector2 ba = b - a;
    const float baba = Vector2::Dot(ba, ba);
    DrawSdf(
        {std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
         std::max(a.y, b.y) + radius},
        [=](float x, float y) {
            const Vector2 pa{x - a.x, y - a.y};
            // How far along the segment the nearest point lies, held to its ends, which makes the
            // ends round. For a segment from 0 to 10 on the x axis, a point at x = 12 gives 1.2,
            // held to 1, and a distance of 2. Equal end points have no direction, and the shape
            // becomes a disc.
            const float h = baba > 0.0F ? Mathf::Clamp01(Vector2::Dot(pa, ba) / baba) : 0.0F;
            const float dx = pa.x - ba.x * h;
            const float dy = pa.y - ba.y * h;
            return std::sqrt(dx * dx + dy * dy) - radius;
        },
        style);
}

void Painter::FillRoundedRect(Vector2 centre, Vector2 halfSize, float radius, float angle,
                              const ShapeStyle& style) {
    if (halfSize.x <= 0.0F || halfSize.y <= 0.0F) {
        return;
    }
    const float s = std::sin(angle);
    // A half turn also has a sine near zero; the cosine test leaves it to the general way below.
    if (std::fabs(s) < 1e-6F && std::cos(angle) > 0.0F) {
        FillUprightRoundedRect(centre, halfSize, radius, style, nullptr);
        return;
    }
    // A radius above the shorter half side would make the inner box negative: half sides 10 and 4
    // with radius 6 are drawn with radius 4.
    radius = std::clamp(radius, 0.0F, std::min(halfSize.x, halfSize.y));
    const float c = std::cos(angle);
    // Half extents of the upright box around the turned rectangle, taken from its square corners,
    // so rounded ones fit as well.
    const float ex = std::fabs(halfSize.x * c) + std::fabs(halfSize.y * s);
    const float ey = std::fabs(halfSize.x * s) + std::fabs(halfSize.y * c);
    const float bx = halfSize.x - radius;
    const float by = halfSize.y - radius;
    DrawSdf(
        {centre.x - ex, centre.y - ey, centre.x + ex, centre.y + ey},
        [=](float x, float y) {
            const float dx = x - centre.x;
            const float dy = y - centre.y;
            // Turned into the rectangle's frame and folded into one quarter, the point is measured
            // from the inner box (bx, by), which grown by `radius` is the shape.
            const float qx = std::fabs(dx * c + dy * s) - bx;
            const float qy = std::fabs(-dx * s + dy * c) - by;
            const float ox = std::max(qx, 0.0F);
            const float oy = std::max(qy, 0.0F);
            // The root counts outside the inner box and the min term inside it; one of them is
            // zero. Half sides 10 and 6 with radius 2 give q = (-8, -4) at the centre, so 0 - 4 -
            // 2 = -6, the distance to the top edge.
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0F) - radius;
        },
        style);
}

// Pixels well inside `hole` keep what they held, which saves work where the caller covers that
// area with something else.
void Painter::FillRoundedRectAround(Vector2 centre, Vector2 halfSize, float radius, const ShapeStyle& style,
                                    const RoundedBox& hole) {
    if (halfSize.x > 0.0F && halfSize.y > 0.0F) {
        FillUprightRoundedRect(centre, halfSize, radius, style, &hole);
    }
}

void Painter::FillUprightRoundedRect(Vector2 centre, Vector2 halfSize, float radius, const ShapeStyle& style,
                                     const RoundedBox* hole) {
    // The field of an upright rounded box splits each row into a middle run where it is constant (the
    // distance to the top or bottom edge), runs beside it where it grows linearly, and the corners, the only
    // place a square root is needed. Runs wholly inside, or inside the hole, are filled or skipped at once.
    radius = std::clamp(radius, 0.0F, std::min(halfSize.x, halfSize.y));
    const SdfShading shading(
        {centre.x - halfSize.x, centre.y - halfSize.y, centre.x + halfSize.x, centre.y + halfSize.y}, style,
        _clip);
    const RectI& r = shading.Area;
    if (r.Empty()) {
        return;
    }
    const float soft = shading.Soft;
    const bool hasOutline = shading.HasOutline;
    const float outside = shading.Outside;
    const float inside = shading.Inside;
    const float bx = halfSize.x - radius;
    const float by = halfSize.y - radius;
    // Radius of the corners of the plain-fill area, which shares the inner box with the shape.
    // With half width 50, radius 8 and Inside -0.5, bx is 42 and k is 7.5, so plain fill reaches
    // 49.5 from the centre. It can be negative when the soft edge or outline is wider than the
    // radius.
    const float k = radius + inside;
    const bool solid = shading.Solid;
    Pixel fill = shading.Fill;
    // Captures `fill` by reference, so it follows the row's colour when a gradient changes it
    // below.
    auto exactShade = [&](float d) { return shading.Shade(d, fill); };
    // Soft edges (shadows) span many pixels of one solid colour: their ramp is looked up, not worked out.
    constexpr int RAMP_STEPS = 64;
    // One entry more than there are steps, so both ends of the ramp are stored and rounding up to
    // 64 stays in range.
    std::array<Pixel, RAMP_STEPS + 1> ramp{};
    // A gradient would need a new table for every row, and an outline makes the ramp bend, so both
    // are shaded exactly.
    const bool useRamp = solid && !hasOutline && soft > 3.0F;
    // Table steps per pixel of distance: softness 8 runs from -4 to 4 and gives 64 / 8 = 8.
    const float rampScale = static_cast<float>(RAMP_STEPS) / (outside - inside);
    if (useRamp) {
        for (int i = 0; i <= RAMP_STEPS; ++i) {
            ramp[static_cast<std::size_t>(i)] = exactShade(inside + static_cast<float>(i) / rampScale);
        }
    }
    auto shade = [&](float d) -> Pixel {
        if (!useRamp) {
            return exactShade(d);
        }
        if (d <= inside) {
            return fill;
        }
        if (d >= outside) {
            return 0;
        }
        return ramp[static_cast<std::size_t>((d - inside) * rampScale + 0.5F)];
    };
    // Pixel columns whose centres fall in [a, b].
    auto columns = [&](float a, float b, int& x0, int& x1) {
        // Clipping can leave x0 at or past x1, which the callers treat as no columns.
        x0 = std::max(r.X0, static_cast<int>(std::ceil(a - 0.5F)));
        x1 = std::min(r.X1, static_cast<int>(std::floor(b - 0.5F)) + 1);
    };
    // The hole's run on a row: pixels a full pixel inside its edge, so its own anti-aliased rim still
    // gets what is under it.
    const float holeRadius =
        hole != nullptr ? std::clamp(hole->Radius, 0.0F, std::min(hole->HalfSize.x, hole->HalfSize.y)) : 0.0F;
    auto holeRun = [&](float py, int& x0, int& x1) {
        // On a row without a hole both ends stay at the area's right edge.
        x0 = x1 = r.X1;
        if (hole == nullptr) {
            return false;
        }
        const float hbx = hole->HalfSize.x - holeRadius;
        // How far the row lies beyond the hole's straight sides; above zero it crosses the rounded
        // corners, and the half width is then a chord of the corner circle added to hbx.
        const float hqy = std::fabs(py - hole->Centre.y) - (hole->HalfSize.y - holeRadius);
        float half = 0.0F;
        if (hqy <= 0.0F) {
            half = hole->HalfSize.x;
        } else if (hqy < holeRadius) {
            half = hbx + std::sqrt(holeRadius * holeRadius - hqy * hqy);
        } else {
            return false;
        }
        // Rows within a pixel of the hole's top or bottom edge belong to its rim and are drawn in
        // full.
        if (std::fabs(py - hole->Centre.y) > hole->HalfSize.y - 1.0F) {
            return false;
        }
        // A hole of half width 20 centred on x = 50 keeps 19 and leaves out columns 31 to 68.
        half -= 1.0F;
        if (half <= 0.0F) {
            return false;
        }
        columns(hole->Centre.x - half, hole->Centre.x + half, x0, x1);
        return x0 < x1;
    };
    for (int y = r.Y0; y < r.Y1; ++y) {
        const float py = static_cast<float>(y) + 0.5F;
        const float qy = std::fabs(py - centre.y) - by;
        // qy - radius is the smallest the field can be on this row, so beyond `outside` the whole
        // row is empty.
        if (qy - radius >= outside) {
            continue;
        }
        if (!solid) {
            fill = ToPixel(style.Fill.At(py));
        }
        Pixel* row = _target.Row(y);
        int holeX0 = r.X1;
        int holeX1 = r.X1;
        // Worked out once for the row; `put` and the side walks both use the result.
        const bool holeRow = holeRun(py, holeX0, holeX1);
        // The middle run: constant field, or wholly inside.
        const float d0 = qy - radius;
        // Half width of the stretch where the top or bottom edge is the nearest one. Deep inside
        // it narrows: with bx = 42, a row at qy = -10 has it for 32 pixels either side of the
        // centre.
        float middle = bx + std::min(qy, 0.0F);
        Pixel middlePixel = shade(d0);
        if (d0 <= inside) {
            // Here the middle is already plain fill, so the run can widen to the whole plain area:
            // up to the side's inner limit on a straight row, or a chord of the corner circle of
            // radius k. With k = 5 and qy = 3 it reaches bx + 4.
            middle = qy <= 0.0F ? bx + k : bx + std::sqrt(std::max(0.0F, k * k - qy * qy));
            middlePixel = fill;
        }
        int m0 = r.X1;
        int m1 = r.X1;
        // Negative where the nearest edge is a side right up to the centre; the row then has no
        // middle run.
        if (middle >= 0.0F) {
            columns(centre.x - middle, centre.x + middle, m0, m1);
        }
        auto put = [&](int x0, int x1, Pixel pixel) {
            // The run is split in what lies left of the hole and what lies right of it. A part the
            // hole swallows comes out with its end at or before its start, so this relies on
            // FillSpan drawing nothing for it.
            if (holeRow) {
                PixelOps::FillSpan(row, x0, std::min(x1, holeX0), pixel);
                PixelOps::FillSpan(row, std::max(x0, holeX1), x1, pixel);
            } else {
                PixelOps::FillSpan(row, x0, x1, pixel);
            }
        };
        if (m0 < m1) {
            put(m0, m1, middlePixel);
        }
        // The sides, walked outwards from the middle run until the field leaves the shape.
        const float qyPositive = std::max(qy, 0.0F);
        auto field = [&](int x) {
            // Past the inner box on one axis only, the distance is a plain difference; the root is
            // needed when both are positive.
            const float qx = std::fabs(static_cast<float>(x) + 0.5F - centre.x) - bx;
            if (qx <= 0.0F) {
                return (qy <= 0.0F ? std::max(qx, qy) : qy) - radius;
            }
            if (qy <= 0.0F) {
                return qx - radius;
            }
            return std::sqrt(qx * qx + qyPositive * qyPositive) - radius;
        };
        // Without a middle run the two walks share the centre: the left one starts on its column
        // and the right one just after it, so no pixel is blended twice.
        int leftStart = m0 < m1 ? m0 - 1 : std::min(r.X1 - 1, static_cast<int>(std::floor(centre.x)));
        int rightStart = m0 < m1 ? m1 : leftStart + 1;
        // Otherwise both walks would step through the hole pixel by pixel without drawing.
        if (holeRow && holeX0 <= leftStart + 1 && holeX1 >= rightStart) {
            // The hole covers the start of both sides: begin each at its edge.
            leftStart = holeX0 - 1;
            rightStart = holeX1;
        }
        // With the middle run clipped away the walks start from the centre, which may lie outside the clip;
        // the field only grows outwards, so starting at the clip's edge skips nothing that is drawn.
        leftStart = std::min(leftStart, r.X1 - 1);
        rightStart = std::max(rightStart, r.X0);
        // The table walk does not look at the hole, so it is used only where there is none on the
        // row or it lies wholly between the two starting points.
        if (useRamp && qy <= 0.0F && (!holeRow || (holeX0 > leftStart && holeX1 <= rightStart))) {
            // Beside the middle of a straight row the field grows by one a pixel: step along the ramp.
            const float step = rampScale;
            // Position in the table, in steps. It is zero or less while the pixel is still plain
            // fill, and reaching RAMP_STEPS means the edge has faded out, which ends the walk.
            float left = (field(leftStart) - inside) * rampScale;
            for (int x = leftStart; x >= r.X0 && left < static_cast<float>(RAMP_STEPS); --x, left += step) {
                row[x] = Over(row[x], left <= 0.0F ? fill : ramp[static_cast<std::size_t>(left + 0.5F)]);
            }
            float right = (field(rightStart) - inside) * rampScale;
            for (int x = rightStart; x < r.X1 && right < static_cast<float>(RAMP_STEPS); ++x, right += step) {
                row[x] = Over(row[x], right <= 0.0F ? fill : ramp[static_cast<std::size_t>(right + 0.5F)]);
            }
            // Both sides are done, and the general walks below would blend them again.
            continue;
        }
        for (int x = leftStart; x >= r.X0; --x) {
            const float d = field(x);
            // The field only grows outwards, so the first pixel beyond the edge ends this side.
            if (d >= outside) {
                break;
            }
            if (!(holeRow && x >= holeX0 && x < holeX1)) {
                const Pixel p = shade(d);
                row[x] = Over(row[x], p);
            }
        }
        for (int x = rightStart; x < r.X1; ++x) {
            const float d = field(x);
            if (d >= outside) {
                break;
            }
            // The walk may cross the hole when it covers only one side's start or lies off to a
            // side, so each pixel is tested.
            if (!(holeRow && x >= holeX0 && x < holeX1)) {
                const Pixel p = shade(d);
                row[x] = Over(row[x], p);
            }
        }
    }
}

// The distance to the circle's line, folded by fabs, less half the band's width. With radius 10
// and halfWidth 2 the band runs from 8 to 12. A halfWidth above the radius closes the middle:
// radius 3 and halfWidth 5 give -2 at the centre.
void Painter::FillRing(Vector2 centre, float radius, float halfWidth, const ShapeStyle& style) {
    if (halfWidth <= 0.0F) {
        return;
    }
    const float reach = radius + halfWidth;
    DrawSdf(
        {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach},
        [=](float x, float y) {
            const float dx = x - centre.x;
            const float dy = y - centre.y;
            return std::fabs(std::sqrt(dx * dx + dy * dy) - radius) - halfWidth;
        },
        style);
}

// Fewer than three points leave the path empty, and nothing is drawn.
void Painter::FillPolygon(std::span<const Vector2> points, const Paint& paint) {
    Path path;
    path.AddPolygon(points);
    FillPath(path, paint);
}

void Painter::FillPath(const Path& path, const Paint& paint) {
    if (path.Empty()) {
        return;
    }
    float minX = 1e30F;
    float minY = 1e30F;
    float maxX = -1e30F;
    float maxY = -1e30F;
    for (const auto& contour : path.Contours()) {
        for (const Vector2& p : contour) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    const RectI r = RectF{minX, minY, maxX, maxY}.Outer().Intersect(_clip);
    if (r.Empty()) {
        return;
    }
    // Signed area accumulation: each edge adds the area it covers to the cells it crosses; a running sum
    // along a row then gives every pixel's exact coverage.
    const int w = r.Width() + 2;
    const int h = r.Height();
    // The buffer is kept between calls to reuse its memory, and it must start at zero because the
    // edges only add to it.
    _coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0F);
    const auto ox = static_cast<float>(r.X0);
    const auto oy = static_cast<float>(r.Y0);
    // Spill cells past the right edge are never summed; x stays within them.
    const auto maxXf = static_cast<float>(w - 2);
    for (const auto& contour : path.Contours()) {
        for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
            Vector2 p0{contour[j].x - ox, contour[j].y - oy};
            Vector2 p1{contour[i].x - ox, contour[i].y - oy};
            // A level edge covers no height, and its slope would divide by zero.
            if (p0.y == p1.y) {
                continue;
            }
            float dir = 1.0F;
            if (p0.y > p1.y) {
                std::swap(p0, p1);
                // Edges are walked downwards, and `dir` remembers the original direction, so that
                // a left and a right side of the same contour have opposite signs and the sum
                // returns to zero after the shape.
                dir = -1.0F;
            }
            const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
            float x = p0.x;
            const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
            if (p0.y < 0.0F) {
                // Moves x along the edge to where it enters the first row: from (0, -2) with slope
                // 0.5 it becomes 1.
                x -= p0.y * dxdy;
            }
            const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
            for (int y = yStart; y < yEnd; ++y) {
                float* line = _coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
                const auto fy = static_cast<float>(y);
                // The part of this row's height the edge spans, less than 1 where the edge starts
                // or ends within the row.
                const float dy = std::min(fy + 1.0F, p1.y) - std::max(fy, p0.y);
                const float xNext = x + dxdy * dy;
                const float d = dy * dir;
                // An edge left of the area is held to column 0 and so still counts for all pixels
                // to its right; one beyond the right border lands in the spare columns and affects
                // none.
                const float xa = std::clamp(std::min(x, xNext), 0.0F, maxXf);
                const float xb = std::clamp(std::max(x, xNext), 0.0F, maxXf);
                const float xaFloor = std::floor(xa);
                const int xai = static_cast<int>(xaFloor);
                const float xbCeil = std::ceil(xb);
                const int xbi = static_cast<int>(xbCeil);
                // The edge stays within one column: its mean offset splits the height between that
                // cell and the next. A full-height edge at x = 2.25 adds 0.75 to cell 2 and 0.25
                // to cell 3, so the running sum is 0.75 there and 1 from then on.
                if (xbi <= xai + 1) {
                    const float xmf = 0.5F * (xa + xb) - xaFloor;
                    line[xai] += d - d * xmf;
                    line[xai + 1] += d * xmf;
                } else {
                    // The edge crosses several columns and `s` is the share of its height in each.
                    // a0 and am are the triangles in the first and last column. From 0.5 to 2.5, s
                    // is 0.5 and the cells receive 0.0625, 0.4375, 0.4375 and 0.0625, together 1.
                    const float s = 1.0F / (xb - xa);
                    const float xaf = xa - xaFloor;
                    const float a0 = 0.5F * s * (1.0F - xaf) * (1.0F - xaf);
                    const float xbf = xb - xbCeil + 1.0F;
                    const float am = 0.5F * s * xbf * xbf;
                    line[xai] += d * a0;
                    if (xbi == xai + 2) {
                        // With a single column between the ends, it takes whatever the two
                        // triangles leave.
                        line[xai + 1] += d * (1.0F - a0 - am);
                    } else {
                        const float a1 = s * (1.5F - xaf);
                        line[xai + 1] += d * (a1 - a0);
                        for (int xi = xai + 2; xi < xbi - 1; ++xi) {
                            line[xi] += d * s;
                        }
                        const float a2 = a1 + static_cast<float>(xbi - xai - 3) * s;
                        // Takes the remainder, so that the row's contributions add up to exactly
                        // `d` and nothing is carried to the pixels on the right.
                        line[xbi - 1] += d * (1.0F - a2 - am);
                    }
                    if (xbi < w) {
                        line[xbi] += d * am;
                    }
                }
                // Carries on from the true position, not the clamped one, or an edge outside the
                // area would re-enter it in the wrong place.
                x = xNext;
            }
        }
    }
    const bool solid = paint.IsSolid();
    Pixel fill = ToPixel(paint.Top);
    for (int y = 0; y < h; ++y) {
        if (!solid) {
            fill = ToPixel(paint.At(oy + static_cast<float>(y) + 0.5F));
        }
        const float* line = _coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        Pixel* row = _target.Row(r.Y0 + y);
        float sum = 0.0F;
        for (int x = 0; x < r.Width(); ++x) {
            sum += line[x];
            // The sign depends only on direction, and contours that overlap add up beyond 1; both
            // are reduced to a plain coverage, so an overlap is blended once.
            const float cover = std::min(1.0F, std::fabs(sum));
            // The running sum gathers rounding errors: nearly 1 counts as full and nearly 0 as
            // empty, which keeps faint traces from appearing beside the shape.
            if (cover >= 0.998F) {
                row[r.X0 + x] = Over(row[r.X0 + x], fill);
            } else if (cover > 0.002F) {
                row[r.X0 + x] = Over(row[r.X0 + x], Scale(fill, FactorOf(cover)));
            }
        }
    }
}

// Each segment becomes a capsule, whose round ends form the joints. All of them go into one path,
// so a translucent line is not darker where segments overlap.
void Painter::StrokePolyline(std::span<const Vector2> points, float width, const Paint& paint, bool closed) {
    if (points.empty() || width <= 0.0F) {
        return;
    }
    // Thin lines keep a one-pixel body and fade instead, so they neither vanish nor alias.
    Paint used = paint;
    float halfWidth = width * 0.5F;
    // A width of 0.25 is drawn one pixel wide at a quarter of the alpha.
    if (width < 1.0F) {
        used.Top.a *= width;
        used.Bottom.a *= width;
        halfWidth = 0.5F;
    }
    Path path;
    // A single point has no segment and is drawn as a dot.
    if (points.size() == 1) {
        path.AddCircle(points[0], halfWidth);
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        path.AddCapsule(points[i - 1], points[i], halfWidth);
    }
    // With two points the closing segment would only repeat the first.
    if (closed && points.size() > 2) {
        path.AddCapsule(points.back(), points.front(), halfWidth);
    }
    FillPath(path, used);
}

// (x, y) is the target position of the mask's top left pixel and may lie outside the clip. Mask
// rows are read as Width bytes each, without padding.
void Painter::DrawMask(const AlphaMask& mask, int x, int y, Color tint) {
    const RectI r = RectI{x, y, x + mask.Width, y + mask.Height}.Intersect(_clip);
    if (r.Empty() || tint.a <= 0.0F) {
        return;
    }
    const Pixel tintPixel = ToPixel(tint);
    for (int py = r.Y0; py < r.Y1; ++py) {
        const std::uint8_t* in =
            mask.Values.data() + static_cast<std::size_t>(py - y) * static_cast<std::size_t>(mask.Width);
        Pixel* row = _target.Row(py);
        for (int px = r.X0; px < r.X1; ++px) {
            // Indexed from the mask's own left edge, not the clipped one, so a clipped glyph is
            // cut and not shifted.
            const std::uint8_t m = in[px - x];
            if (m == 0) {
                continue;
            }
            row[px] = Over(row[px], m == 255 ? tintPixel : Scale(tintPixel, Factor(m)));
        }
    }
}

void Painter::DrawBitmap(const Bitmap& bitmap, const RectF& dest, Color tint) {
    if (bitmap.Empty() || dest.Width() <= 0.0F || dest.Height() <= 0.0F || tint.a <= 0.0F) {
        return;
    }
    // Tints are rarely partial; the common white-with-alpha case stays one multiply.
    const PixelOps::Modulation tintFactors = PixelOps::ModulationOf(tint.r, tint.g, tint.b, 1.0F);
    // Alpha is left out of the factors above, which get 1.0F, so a faded white tint still counts
    // as identity and skips the modulation.
    const std::uint32_t alphaFactor = FactorOf(tint.a);
    // Source pixels per target pixel: 2 when the picture is shown at half its size.
    const float su = static_cast<float>(bitmap.Width()) / dest.Width();
    const float sv = static_cast<float>(bitmap.Height()) / dest.Height();
    if (std::fabs(su - 1.0F) < 1e-3F && std::fabs(sv - 1.0F) < 1e-3F) {
        // Pixel for pixel (icons are rendered at the size they are shown): snapped to whole pixels and
        // copied.
        const int ox = static_cast<int>(std::lround(dest.X0));
        const int oy = static_cast<int>(std::lround(dest.Y0));
        const RectI r = RectI{ox, oy, ox + bitmap.Width(), oy + bitmap.Height()}.Intersect(_clip);
        for (int y = r.Y0; y < r.Y1; ++y) {
            // Shifted back by ox, so the same x indexes source and target.
            const Pixel* in = bitmap.Row(y - oy) - ox;
            Pixel* row = _target.Row(y);
            for (int x = r.X0; x < r.X1; ++x) {
                Pixel src = in[x];
                if (src == 0) {
                    continue;
                }
                if (!tintFactors.IsIdentity()) {
                    src = PixelOps::Modulate(src, tintFactors);
                }
                if (alphaFactor < 256) {
                    src = Scale(src, alphaFactor);
                }
                row[x] = Over(row[x], src);
            }
        }
        return;
    }
    const RectI r = dest.Outer().Intersect(_clip);
    if (r.Empty()) {
        return;
    }
    for (int y = r.Y0; y < r.Y1; ++y) {
        const auto fy = static_cast<float>(y);
        const float coverY = std::min(dest.Y1, fy + 1.0F) - std::max(dest.Y0, fy);
        const float v = (fy + 0.5F - dest.Y0) * sv;
        Pixel* row = _target.Row(y);
        for (int x = r.X0; x < r.X1; ++x) {
            const auto fx = static_cast<float>(x);
            const float coverX = std::min(dest.X1, fx + 1.0F) - std::max(dest.X0, fx);
            // The sample is clamped because coverage below already softens the border; a
            // transparent surround would fade it twice.
            Pixel src = SampleClamped(bitmap, (fx + 0.5F - dest.X0) * su, v);
            if (src == 0) {
                continue;
            }
            const float cover = std::min(1.0F, coverX) * std::min(1.0F, coverY);
            std::uint32_t factor = alphaFactor;
            if (cover < 1.0F) {
                // Both factors count 256 as whole, so the product is brought back by 8 bits: 128
                // and 128 give 64, a quarter.
                factor = (factor * FactorOf(cover)) >> 8;
            }
            if (!tintFactors.IsIdentity()) {
                src = PixelOps::Modulate(src, tintFactors);
            }
            if (factor < 256) {
                src = Scale(src, factor);
            }
            row[x] = Over(row[x], src);
        }
    }
}

// Goes through the target pixels and turns each back into the picture, so the result has no gaps.
// A positive angle turns the x axis towards the y axis.
void Painter::DrawBitmapRotated(const Bitmap& bitmap, Vector2 centre, Vector2 size, float angle, Color tint) {
    if (bitmap.Empty() || size.x <= 0.0F || size.y <= 0.0F || tint.a <= 0.0F) {
        return;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float ex = std::fabs(size.x * 0.5F * c) + std::fabs(size.y * 0.5F * s);
    const float ey = std::fabs(size.x * 0.5F * s) + std::fabs(size.y * 0.5F * c);
    // One pixel more on each side leaves room for the soft edge, which reaches past the exact
    // outline.
    const RectI r =
        RectF{centre.x - ex - 1.0F, centre.y - ey - 1.0F, centre.x + ex + 1.0F, centre.y + ey + 1.0F}
            .Outer()
            .Intersect(_clip);
    const float su = static_cast<float>(bitmap.Width()) / size.x;
    const float sv = static_cast<float>(bitmap.Height()) / size.y;
    const PixelOps::Modulation tintFactors = PixelOps::ModulationOf(tint.r, tint.g, tint.b, 1.0F);
    const std::uint32_t alphaFactor = FactorOf(tint.a);
    for (int y = r.Y0; y < r.Y1; ++y) {
        Pixel* row = _target.Row(y);
        for (int x = r.X0; x < r.X1; ++x) {
            // The negated sine undoes the picture's rotation.
            const Vector2 local = Rotate(
                {static_cast<float>(x) + 0.5F - centre.x, static_cast<float>(y) + 0.5F - centre.y}, c, -s);
            // Moves the origin from the centre to the top left corner, then scales to source
            // pixels.
            const float u = (local.x + size.x * 0.5F) * su;
            const float v = (local.y + size.y * 0.5F) * sv;
            // More than a pixel outside, all four neighbours are transparent, so the sample can be
            // skipped; the corners of the bounding box mostly end here.
            if (u < -1.0F || v < -1.0F || u > static_cast<float>(bitmap.Width()) + 1.0F ||
                v > static_cast<float>(bitmap.Height()) + 1.0F) {
                continue;
            }
            // Unclamped, unlike in DrawBitmap: no coverage is worked out here, and the blend with
            // the transparent surround is what softens the turned edges.
            Pixel src = SampleBilinear(bitmap, u, v);
            if (!tintFactors.IsIdentity()) {
                src = PixelOps::Modulate(src, tintFactors);
            }
            if (alphaFactor < 256) {
                src = Scale(src, alphaFactor);
            }
            if (src != 0) {
                row[x] = Over(row[x], src);
            }
        }
    }
}

}  // namespace Platform

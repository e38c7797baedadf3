/*
 * Draws the portrait frames, each chosen by name from the SHAPES table and painted through the
 * canvas. Ring-like frames are built from bands that start at the hole's radius, so their middle
 * is never painted. The square and the hexagon are painted as full plates first, then have the
 * hole cut out and its lip drawn. The shared constants derived from HOLE_RADIUS and OUTER_RADIUS
 * keep the bands aligned, so changing either radius moves several frames at once.
 */
#include "ui/screens/icons/FrameIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Swishfall::UI::Views {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr float PI = Platform::Mathf::PI;
constexpr Vector2 CENTRE{0.5F, 0.5F};
constexpr float HOLE = FrameIcons::HOLE_RADIUS;
constexpr float OUTER = FrameIcons::OUTER_RADIUS;
// Centre line and half-width of the full band: with radii 0.37 and 0.49 they are 0.43 and 0.06.
constexpr float MID = (HOLE + OUTER) * 0.5F;
constexpr float HALF = (OUTER - HOLE) * 0.5F;

// A glint along the upper left of the band, the same on every frame so they share one light.
void BandShine(const IconCanvas& c, float radius) {
    // The arc runs from about 194 to 248 degrees, clockwise from three o'clock, which is from just
    // above nine o'clock towards the top.
    c.Line(IconCanvas::Arc(CENTRE, radius, PI * 1.08F, PI * 1.38F, 10), 0.018F,
           Color::White().WithAlpha(0.6F));
}

// The inner lip where the portrait sits; mostly under the portrait, it shows on a frame on its own.
void Rim(const IconCanvas& c, Color colour) {
    // Covers 0.37 to 0.386, so the lip lies just outside the hole and doesn't narrow it.
    c.Ring(CENTRE, HOLE + 0.008F, 0.008F, colour);
}

void PaintRing(const IconCanvas& c) {
    c.Ring(CENTRE, MID, HALF, c.Main(), IconCanvas::Darker(c.Accent(), 0.05F), 0.02F);
    BandShine(c, MID + HALF * 0.35F);
}

void PaintDoubleRing(const IconCanvas& c) {
    const float outerHalf = 0.03F;
    // The outer band covers 0.43 to 0.49 and the inner one below 0.37 to 0.426, leaving a gap of
    // 0.004 between their fills.
    c.Ring(CENTRE, OUTER - outerHalf, outerHalf, c.Main(), IconCanvas::Edge(c.Main()), 0.014F);
    const float innerHalf = 0.028F;
    c.Ring(CENTRE, HOLE + innerHalf, innerHalf, c.Accent(), IconCanvas::Edge(c.Accent()), 0.012F);
    BandShine(c, OUTER - outerHalf);
}

void PaintDashedRing(const IconCanvas& c) {
    const Color track = IconCanvas::Darker(c.Main(), 0.35F);
    c.Ring(CENTRE, HOLE + 0.035F, 0.035F, track);
    constexpr int DASHES = 16;
    const float pitch = 2.0F * PI / static_cast<float>(DASHES);
    for (int i = 0; i < DASHES; ++i) {
        // Subtracting a quarter turn centres the first dash at the top; the others follow every
        // 22.5 degrees.
        const float a = static_cast<float>(i) * pitch - PI * 0.5F;
        // One step makes Arc return exactly two points, the dash's ends. At radius 0.44 with a
        // capsule radius of 0.05, the dash reaches out to 0.49.
        const std::vector<Vector2> ends =
            IconCanvas::Arc(CENTRE, MID + 0.01F, a - pitch * 0.24F, a + pitch * 0.24F, 1);
        c.Capsule(ends[0], ends[1], HALF - 0.01F, c.Main(), IconCanvas::Edge(c.Main()), 0.012F);
    }
}

void PaintSquare(const IconCanvas& c) {
    const float half = OUTER;
    c.RoundedBox(CENTRE, {half, half}, 0.12F, c.Main(), c.Accent(), 0.03F);
    c.RoundedBox(CENTRE, {half - 0.045F, half - 0.045F}, 0.08F, Color::Clear(),
                 IconCanvas::Lighter(c.Main(), 0.45F), 0.012F);
    for (const Vector2 corner :
         {Vector2{0.11F, 0.11F}, Vector2{0.89F, 0.11F}, Vector2{0.11F, 0.89F}, Vector2{0.89F, 0.89F}}) {
        c.Disc(corner, 0.032F, IconCanvas::Lighter(c.Accent(), 0.15F), IconCanvas::Edge(c.Accent()), 0.01F);
    }
    // Erase clears whatever the bitmap holds there, so it must follow every layer of the plate and
    // come before the rim.
    c.Erase(CENTRE, HOLE);
    Rim(c, c.Accent());
}

void PaintHexagon(const IconCanvas& c) {
    const float outline = 0.03F;
    const std::vector<Vector2> corners = [&] {
        // Six steps over a full turn give seven points, the last on top of the first, hence the
        // pop_back. Pulling the radius in by half the outline leaves room for the half of the
        // stroke that falls outside the shape.
        std::vector<Vector2> points =
            IconCanvas::Arc(CENTRE, OUTER - outline * 0.5F, -PI * 0.5F, PI * 1.5F, 6);
        points.pop_back();
        return points;
    }();
    c.Polygon(corners, c.Main(), IconCanvas::Edge(c.Main()), outline);
    // Facets in alternating shades, so the plate looks cut like a gem.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The modulo joins the last corner to the first. Shades alternate all the way round only
        // because the number of corners is even.
        const std::array<Vector2, 3> facet{CENTRE, corners[i], corners[(i + 1) % corners.size()]};
        const bool lit = i % 2 == 0;
        c.Polygon(facet, lit ? IconCanvas::Lighter(c.Main(), 0.18F) : IconCanvas::Darker(c.Main(), 0.08F));
    }
    // At radius 0.435 the sides of this hexagon come within about 0.377 of the centre, just
    // outside the hole at 0.37. A smaller radius would let Erase cut into the line.
    std::vector<Vector2> inner = IconCanvas::Arc(CENTRE, OUTER - 0.055F, -PI * 0.5F, PI * 1.5F, 6);
    inner.pop_back();
    c.Line(inner, 0.014F, c.Accent(), true);
    c.Erase(CENTRE, HOLE);
    Rim(c, c.Accent());
}

// A pointed leaf from its middle along `angle`.
std::vector<Vector2> Leaf(Vector2 middle, float angle, float length, float width) {
    const Vector2 along{std::cos(angle), std::sin(angle)};
    // `along` turned by a quarter, the direction in which the leaf has its width.
    const Vector2 across{-along.y, along.x};
    std::vector<Vector2> points;
    constexpr int STEPS = 8;
    // One edge from tip to tip. The width follows 1 - t * t: full in the middle, zero at both
    // tips.
    for (int i = -STEPS; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        points.push_back(middle + along * (t * length * 0.5F) + across * ((1.0F - t * t) * width * 0.5F));
    }
    // The way back along the other edge skips both tips, which are already in the list, so the
    // outline has 17 + 15 = 32 distinct points.
    for (int i = STEPS - 1; i > -STEPS; --i) {
        const float t = static_cast<float>(i) / STEPS;
        points.push_back(middle + along * (t * length * 0.5F) - across * ((1.0F - t * t) * width * 0.5F));
    }
    return points;
}

void PaintLaurel(const IconCanvas& c) {
    const Color gold = c.Main();
    const Color leaf = c.Accent();
    c.Ring(CENTRE, HOLE + 0.03F, 0.03F, gold, IconCanvas::Edge(gold), 0.012F);
    // Two branches from the bottom up each side, pointed leaves leaning outwards, smaller to the top.
    constexpr int LEAVES = 6;
    for (const float side : {-1.0F, 1.0F}) {
        for (int i = 0; i < LEAVES; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(LEAVES - 1);
            // PI / 2 is the bottom of the circle. A side of 1 climbs the left and -1 the right,
            // each from 0.14 PI to 0.82 PI away from the bottom, which leaves an opening at the
            // top for the gem.
            const float a = PI * 0.5F + side * (0.14F + t * 0.68F) * PI;
            const Vector2 at = CENTRE + Vector2(std::cos(a), std::sin(a)) * (HOLE + 0.078F);
            const float length = 0.1F - 0.025F * t;
            // Turning by a full PI / 2 would lay the leaf along the ring, pointing up the branch;
            // taking off 0.5 radians tilts its tip outwards by about 29 degrees.
            const std::vector<Vector2> shape =
                Leaf(at, a + side * (PI * 0.5F - 0.5F), length, length * 0.42F);
            c.Polygon(shape, leaf, IconCanvas::Edge(leaf), 0.014F);
        }
    }
    // The bow where the branches meet, and a gem at the top where they part.
    c.Ellipse({0.45F, 0.93F}, {0.05F, 0.03F}, 0.4F, gold, IconCanvas::Edge(gold), 0.01F);
    c.Ellipse({0.55F, 0.93F}, {0.05F, 0.03F}, -0.4F, gold, IconCanvas::Edge(gold), 0.01F);
    c.Disc({0.5F, 0.925F}, 0.025F, gold, IconCanvas::Edge(gold), 0.01F);
    const std::vector<Vector2> gem = IconCanvas::Star({0.5F, 0.065F}, 0.05F, 0.022F, 4);
    c.Polygon(gem, IconCanvas::Lighter(gold, 0.2F), IconCanvas::Edge(gold), 0.012F);
}

// Knows and Paint both search this table, so a new frame needs only its painter and an entry here,
// with the array size raised to match.
constexpr std::array<IconShape, 6> SHAPES{{{"ring", PaintRing},
                                           {"double_ring", PaintDoubleRing},
                                           {"dashed_ring", PaintDashedRing},
                                           {"square", PaintSquare},
                                           {"hexagon", PaintHexagon},
                                           {"laurel", PaintLaurel}}};

}  // namespace

bool FrameIcons::Knows(std::string_view shape) {
    return IconShape::Find(SHAPES, shape) != nullptr;
}

bool FrameIcons::Paint(std::string_view shape, const IconCanvas& canvas) {
    return IconShape::PaintNamed(SHAPES, shape, canvas);
}

}  // namespace Swishfall::UI::Views

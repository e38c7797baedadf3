/*
 * Paints balls, the unit's body and hats, in coordinates that are fractions of the icon's square
 * with y pointing down. A shape name is looked up first in a fixed table of paint functions. A
 * name not found there is tried as a hat, by asking UnitSkinsSetter for its outline, and an empty
 * outline means the name is unknown. Knows and Paint take the same two steps and have to change
 * together, or a shape could be reported as known and then not painted.
 */
#include "ui/screens/icons/SkinItemIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/match/basketball/UnitSkinsSetter.h"
#include "meta/skins/SkinShapes.h"

namespace Swishfall::UI::Views {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr float PI = Platform::Mathf::PI;
constexpr Vector2 CENTRE{0.5F, 0.5F};
constexpr float BALL_RADIUS = 0.44F;
constexpr float BALL_OUTLINE = 0.035F;
constexpr Color WHITE = Color::White();
// A plain mannequin head under the hats, light enough for dark hats and dark enough for white ones.
constexpr Color HEAD{0.87F, 0.89F, 0.91F, 1.0F};

// Goes first in each ball picture, because the filled disc would cover any markings drawn before
// it.
void Ball(const IconCanvas& c) {
    c.Disc(CENTRE, BALL_RADIUS, c.Main(), c.Accent(), BALL_OUTLINE);
}

void BallShine(const IconCanvas& c) {
    c.Shine({0.36F, 0.3F}, {0.13F, 0.07F}, -0.6F, 0.45F);
}

void PaintBasketball(const IconCanvas& c) {
    Ball(c);
    const float r = BALL_RADIUS;
    const float seam = 0.03F;
    // The straight seams run the full width and height of the ball. Their ends meet an outline of
    // the same accent colour, so no joint shows.
    const std::array<Vector2, 2> across{Vector2{0.5F - r, 0.5F}, Vector2{0.5F + r, 0.5F}};
    const std::array<Vector2, 2> down{Vector2{0.5F, 0.5F - r}, Vector2{0.5F, 0.5F + r}};
    c.Line(across, seam, c.Accent());
    c.Line(down, seam, c.Accent());
    // The curved seams: arcs of larger circles off each side, kept inside the ball.
    for (const float side : {-1.0F, 1.0F}) {
        std::vector<Vector2> arc;
        const Vector2 arcCentre = CENTRE + Vector2(side * r * 1.45F, 0.0F);
        for (const Vector2 p : IconCanvas::Arc(arcCentre, r * 1.02F, 0.0F, 2.0F * PI, 96)) {
            if (Vector2::Distance(p, CENTRE) < r - seam * 0.3F) {
                arc.push_back(p);
            }
        }
        c.Line(arc, seam, c.Accent());
    }
    BallShine(c);
}

void PaintSphere(const IconCanvas& c) {
    Ball(c);
    c.Ellipse({0.5F, 0.7F}, {0.3F, 0.16F}, 0.0F, IconCanvas::Darker(c.Main(), 0.12F).WithAlpha(0.5F));
    c.Shine({0.38F, 0.32F}, {0.16F, 0.1F}, -0.6F, 0.6F);
}

void PaintStriped(const IconCanvas& c) {
    Ball(c);
    // Beach-ball panels: every other wedge in the accent colour, meeting in a cap.
    constexpr int WEDGES = 6;
    const float step = 2.0F * PI / static_cast<float>(WEDGES);
    for (int i = 0; i < WEDGES; i += 2) {
        // With six wedges a step is 60 degrees, and i takes 0, 2 and 4, so the accent panels start
        // at -90, 30 and 150 degrees and the main colour shows between them.
        const float from = static_cast<float>(i) * step - PI * 0.5F;
        std::vector<Vector2> wedge =
            IconCanvas::Arc(CENTRE, BALL_RADIUS - BALL_OUTLINE, from, from + step, 10);
        // The arc alone is only the outer rim; the centre point turns it into a wedge.
        wedge.push_back(CENTRE);
        c.Polygon(wedge, c.Accent());
    }
    c.Disc(CENTRE, 0.06F, c.Accent(), IconCanvas::Edge(c.Main()), 0.012F);
    // Ball has already outlined the disc in the accent colour, which the accent wedges would merge
    // into. This ring goes over that outline in the edge shade of the main colour.
    c.Ring(CENTRE, BALL_RADIUS - BALL_OUTLINE * 0.5F, BALL_OUTLINE * 0.5F, IconCanvas::Edge(c.Main()));
    BallShine(c);
}

void PaintDotted(const IconCanvas& c) {
    Ball(c);
    c.Disc(CENTRE, 0.075F, c.Accent());
    for (const Vector2 dot : IconCanvas::Arc(CENTRE, 0.25F, -PI * 0.5F, PI * 1.5F, 6)) {
        c.Disc(dot, 0.055F, c.Accent());
    }
    BallShine(c);
}

// The body the unit skin colours: chunky capsule, big round head with eyes, one arm up.
void PaintUnit(const IconCanvas& c) {
    const Color body = c.Main();
    const Color edge = c.Accent();
    const float outline = 0.035F;
    const Platform::ShapeStyle shadow{Platform::Paint::Solid(Color(0.0F, 0.0F, 0.0F, 0.18F)), Color::Clear(),
                                      0.0F, std::max(2.0F, c.Length(0.03F))};
    // The shadow goes straight to the painter with its own style, so its place and size are
    // converted by At and Length first. It is centred at 0.93, where the body capsule ends (0.76 +
    // 0.17).
    c.Painter().FillEllipse(c.At(0.5F, 0.93F), {c.Length(0.22F), c.Length(0.035F)}, 0.0F, shadow);
    // Arm, body, head, in that order: the body hides the arm's inner end and the head hides the
    // top of the body.
    c.Capsule({0.66F, 0.6F}, {0.8F, 0.46F}, 0.05F, body, edge, outline);
    c.Capsule({0.5F, 0.62F}, {0.5F, 0.76F}, 0.17F, body, edge, outline);
    c.Disc({0.5F, 0.3F}, 0.2F, body, edge, outline);
    for (const Vector2 eye : {Vector2{0.43F, 0.29F}, Vector2{0.58F, 0.29F}}) {
        c.Ellipse(eye, {0.05F, 0.065F}, 0.0F, WHITE, edge, 0.012F);
        c.Disc(eye + Vector2(0.017F, 0.008F), 0.027F, IconCanvas::INK);
    }
    c.Shine({0.42F, 0.18F}, {0.08F, 0.035F}, -0.4F, 0.35F);
}

void PaintNoHat(const IconCanvas& c) {
    c.Ring(CENTRE, 0.33F, 0.055F, c.Main(), IconCanvas::Edge(c.Main()), 0.015F);
    // One segment gives just the two end points, half a turn apart, so the bar passes through the
    // centre of the ring.
    const std::vector<Vector2> ends = IconCanvas::Arc(CENTRE, 0.3F, PI * 0.75F, PI * 1.75F, 1);
    c.Capsule(ends[0], ends[1], 0.05F, c.Main(), IconCanvas::Edge(c.Main()), 0.015F);
}

// This table is searched before the hat outlines, so a name listed here hides a hat of the same
// name.
constexpr std::array<IconShape, 6> SHAPES{{{"basketball", PaintBasketball},
                                           {"sphere", PaintSphere},
                                           {"striped", PaintStriped},
                                           {"dotted", PaintDotted},
                                           {Meta::Skins::SkinShapes::UNIT_ICON, PaintUnit},
                                           {Meta::Skins::SkinShapes::NO_HAT_ICON, PaintNoHat}}};

// The hat as the unit wears it (y up, on a head of radius 1 at the origin), fitted with its head into the
// icon.
void PaintHat(const IconCanvas& c, const std::vector<Vector2>& outline) {
    // The bounds start as the head's own box, so the head is fitted in even under a small hat, and
    // the larger side is at least 2, which keeps the division below away from zero.
    Vector2 low{-1.0F, -1.0F};
    Vector2 high{1.0F, 1.0F};
    for (const Vector2 p : outline) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // Scales the larger side to 0.86, leaving 0.07 at either end. For a hat reaching x = -1.2..1.2
    // and y = 1.8, the box is 2.4 by 2.8, k is about 0.307 and mid is (0, 0.4). The hat's top then
    // lands at 0.07, the head's centre at about 0.62 and its chin at 0.93.
    const float k = 0.86F / std::max(high.x - low.x, high.y - low.y);
    const Vector2 mid = (low + high) * 0.5F;
    auto place = [&](Vector2 p) { return Vector2{0.5F + (p.x - mid.x) * k, 0.5F - (p.y - mid.y) * k}; };

    const Vector2 head = place({0.0F, 0.0F});
    // The head has radius 1 in the outline's units, so its radius in the icon is k itself.
    c.Disc(head, k, HEAD, IconCanvas::Edge(HEAD), 0.025F);
    for (const float x : {-0.35F, 0.35F}) {
        c.Ellipse(place({x, -0.1F}), {0.11F * k, 0.16F * k}, 0.0F, IconCanvas::INK);
    }
    std::vector<Vector2> hat;
    hat.reserve(outline.size());
    for (const Vector2 p : outline) {
        hat.push_back(place(p));
    }
    c.Polygon(hat, c.Main(), c.Accent(), 0.05F);
}

}  // namespace

bool SkinItemIcons::Knows(std::string_view shape) {
    return IconShape::Find(SHAPES, shape) != nullptr ||
           !Core::Basketball::UnitSkinsSetter::HatOutline(shape, 1.0F).empty();
}

bool SkinItemIcons::Paint(std::string_view shape, const IconCanvas& canvas) {
    if (const IconShape* found = IconShape::Find(SHAPES, shape)) {
        found->Paint(canvas);
        return true;
    }
    // The outline is asked for a head of radius 1, the size PaintHat assumes when it draws the
    // head.
    const std::vector<Vector2> hat = Core::Basketball::UnitSkinsSetter::HatOutline(shape, 1.0F);
    if (hat.empty()) {
        return false;
    }
    PaintHat(canvas, hat);
    return true;
}

}  // namespace Swishfall::UI::Views

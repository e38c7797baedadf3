/*
 * Paints the round avatar pictures, each by a function of its own that SHAPES lists under a name.
 * Knows and Paint both search that table, so they agree on which names exist. The painters work in
 * a unit square with y growing downwards and take their main and accent colours from the canvas.
 * They draw from back to front, so the order of calls decides what covers what. Small helpers
 * share the badge, eyes and smile between them.
 */
#include "ui/screens/icons/AvatarIcons.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Swishfall::UI::Views {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr float PI = Platform::Mathf::PI;
constexpr Vector2 CENTRE{0.5F, 0.5F};
constexpr Color WHITE = Color::White();
constexpr Color PINK{1.0F, 0.6F, 0.68F, 1.0F};

// Mirrors a point of the left half of a face onto the right.
constexpr Vector2 Mirror(Vector2 p) {
    // The face's axis is x = 0.5: 0.4 becomes 0.6, and a point on the axis stays where it is.
    return {1.0F - p.x, p.y};
}

void Badge(const IconCanvas& c, Color fill) {
    c.Disc(CENTRE, AvatarIcons::BADGE_RADIUS, fill, IconCanvas::Edge(fill), 0.025F);
}

void BadgeShine(const IconCanvas& c) {
    c.Shine({0.33F, 0.24F}, {0.13F, 0.06F}, -0.6F, 0.3F);
}

// Round eyes with a glint, which is what makes a face read as one at 40 px.
void Eyes(const IconCanvas& c, Vector2 left, Vector2 radii, Color colour) {
    // Callers pass the left eye only. The glint is shifted up and to the left on both eyes, not
    // mirrored, so the light seems to come from one side.
    for (const Vector2 eye : {left, Mirror(left)}) {
        c.Ellipse(eye, radii, 0.0F, colour);
        c.Disc(eye + Vector2(-radii.x * 0.3F, -radii.y * 0.35F), std::min(radii.x, radii.y) * 0.38F, WHITE);
    }
}

// The angles lie evenly about a quarter turn, which points down here, so the arc hangs below the
// given centre. A centre at y = 0.52 with radius 0.17 puts the lowest point at 0.69.
void Smile(const IconCanvas& c, Vector2 centre, float radius, float width, Color colour) {
    c.Line(IconCanvas::Arc(centre, radius, PI * 0.22F, PI * 0.78F, 12), width, colour);
}

void PaintSmile(const IconCanvas& c) {
    Badge(c, c.Main());
    c.Disc({0.5F, 0.53F}, 0.33F, c.Accent(), IconCanvas::Edge(c.Accent()), 0.025F);
    c.Shine({0.4F, 0.34F}, {0.1F, 0.05F}, -0.5F, 0.45F);
    for (const Vector2 cheek : {Vector2{0.32F, 0.6F}, Mirror({0.32F, 0.6F})}) {
        c.Disc(cheek, 0.045F, PINK.WithAlpha(0.6F));
    }
    Eyes(c, {0.4F, 0.46F}, {0.04F, 0.065F}, IconCanvas::INK);
    Smile(c, {0.5F, 0.52F}, 0.17F, 0.04F, IconCanvas::INK);
}

void PaintCat(const IconCanvas& c) {
    // The fur has the main colour itself, so the badge takes a lighter tint of it to let the head
    // stand out.
    Badge(c, IconCanvas::Lighter(c.Main(), 0.6F));
    const Color fur = c.Main();
    const Color line = c.Accent();
    // Ears are written once for the left and mirrored for the right. They come before the head,
    // which then covers part of their bases.
    for (const bool right : {false, true}) {
        auto side = [right](Vector2 p) { return right ? Mirror(p) : p; };
        const std::array<Vector2, 3> ear{side({0.2F, 0.48F}), side({0.26F, 0.17F}), side({0.47F, 0.33F})};
        c.Polygon(ear, fur, line, 0.035F);
        const std::array<Vector2, 3> inner{side({0.26F, 0.42F}), side({0.285F, 0.25F}), side({0.4F, 0.34F})};
        c.Polygon(inner, PINK);
    }
    c.Ellipse({0.5F, 0.58F}, {0.31F, 0.26F}, 0.0F, fur, line, 0.03F);
    Eyes(c, {0.39F, 0.55F}, {0.045F, 0.062F}, line);
    const std::array<Vector2, 3> nose{Vector2{0.465F, 0.635F}, Vector2{0.535F, 0.635F}, Vector2{0.5F, 0.67F}};
    c.Polygon(nose, PINK, IconCanvas::Edge(PINK), 0.012F);
    for (const float side : {-1.0F, 1.0F}) {
        // Two small arcs side by side form the mouth. Their inner ends stop just short of x = 0.5,
        // and the line's width closes the gap.
        c.Line(IconCanvas::Arc({0.5F + side * 0.035F, 0.67F}, 0.035F, PI * 0.1F, PI * 0.9F, 6), 0.018F, line);
        for (const float tilt : {-0.03F, 0.03F}) {
            // The whiskers fan out: a pair starts 0.06 apart near the muzzle and ends 0.15 apart.
            const std::array<Vector2, 2> whisker{Vector2{0.5F + side * 0.2F, 0.66F + tilt},
                                                 Vector2{0.5F + side * 0.38F, 0.64F + tilt * 2.5F}};
            c.Line(whisker, 0.015F, line);
        }
    }
}

void PaintBear(const IconCanvas& c) {
    Badge(c, c.Main());
    BadgeShine(c);
    const Color fur = c.Accent();
    const Color muzzle = IconCanvas::Lighter(fur, 0.5F);
    for (const Vector2 ear : {Vector2{0.29F, 0.31F}, Mirror({0.29F, 0.31F})}) {
        c.Disc(ear, 0.105F, fur, IconCanvas::Edge(fur), 0.025F);
        c.Disc(ear, 0.055F, muzzle);
    }
    // Painted over the ears, so only their outer parts show.
    c.Disc({0.5F, 0.57F}, 0.29F, fur, IconCanvas::Edge(fur), 0.025F);
    c.Ellipse({0.5F, 0.67F}, {0.14F, 0.1F}, 0.0F, muzzle);
    Eyes(c, {0.4F, 0.51F}, {0.035F, 0.04F}, IconCanvas::INK);
    c.Ellipse({0.5F, 0.63F}, {0.05F, 0.035F}, 0.0F, IconCanvas::INK);
    // Joins the nose to the mouth, whose lowest point is at about 0.7.
    const std::array<Vector2, 2> philtrum{Vector2{0.5F, 0.65F}, Vector2{0.5F, 0.69F}};
    c.Line(philtrum, 0.015F, IconCanvas::INK);
    Smile(c, {0.5F, 0.65F}, 0.05F, 0.015F, IconCanvas::INK);
}

void PaintRobot(const IconCanvas& c) {
    Badge(c, IconCanvas::Lighter(c.Accent(), 0.55F));
    const Color metal = c.Main();
    const Color edge = IconCanvas::Edge(metal);
    // The antenna's foot at 0.36 is the top edge of the head box, 0.58 - 0.22, so the two meet
    // without a gap.
    const std::array<Vector2, 2> antenna{Vector2{0.5F, 0.36F}, Vector2{0.5F, 0.21F}};
    c.Line(antenna, 0.03F, edge);
    c.Disc({0.5F, 0.19F}, 0.045F, c.Accent(), IconCanvas::Edge(c.Accent()), 0.015F);
    // These side pieces reach to 0.255 while the head begins at 0.24. They are painted first so
    // that the head covers the overlap.
    for (const float x : {0.22F, 0.78F}) {
        c.RoundedBox({x, 0.58F}, {0.035F, 0.08F}, 0.02F, IconCanvas::Darker(metal, 0.2F), edge, 0.015F);
    }
    c.RoundedBox({0.5F, 0.58F}, {0.26F, 0.22F}, 0.07F, metal, edge, 0.025F);
    for (const Vector2 eye : {Vector2{0.4F, 0.53F}, Mirror({0.4F, 0.53F})}) {
        c.Disc(eye, 0.065F, IconCanvas::INK);
        c.Disc(eye, 0.042F, c.Accent());
        c.Disc(eye + Vector2(-0.015F, -0.015F), 0.014F, WHITE);
    }
    c.RoundedBox({0.5F, 0.7F}, {0.12F, 0.035F}, 0.015F, IconCanvas::INK);
    for (const float x : {0.44F, 0.5F, 0.56F}) {
        // The strokes stop 0.01 short of the mouth's upper and lower edges and use the head's
        // metal, so they read as bars across a dark slot.
        const std::array<Vector2, 2> tooth{Vector2{x, 0.675F}, Vector2{x, 0.725F}};
        c.Line(tooth, 0.012F, metal);
    }
}

void PaintFox(const IconCanvas& c) {
    Badge(c, c.Main());
    BadgeShine(c);
    const Color fur = c.Accent();
    const Color edge = IconCanvas::Edge(fur);
    const Color cream = IconCanvas::Lighter(c.Main(), 0.6F);
    for (const bool right : {false, true}) {
        auto side = [right](Vector2 p) { return right ? Mirror(p) : p; };
        const std::array<Vector2, 3> ear{side({0.18F, 0.44F}), side({0.22F, 0.13F}), side({0.45F, 0.3F})};
        c.Polygon(ear, fur, edge, 0.03F);
        const std::array<Vector2, 3> inner{side({0.24F, 0.38F}), side({0.25F, 0.22F}), side({0.37F, 0.31F})};
        c.Polygon(inner, IconCanvas::INK.WithAlpha(0.75F));
    }
    const std::array<Vector2, 6> head{Vector2{0.15F, 0.42F}, Vector2{0.5F, 0.29F}, Vector2{0.85F, 0.42F},
                                      Vector2{0.8F, 0.58F},  Vector2{0.5F, 0.86F}, Vector2{0.2F, 0.58F}};
    c.Polygon(head, fur, edge, 0.03F);
    for (const bool right : {false, true}) {
        auto side = [right](Vector2 p) { return right ? Mirror(p) : p; };
        // Both cheeks have an edge on the axis from 0.66 to 0.85, so they join there, and they end
        // just above the chin at 0.86.
        const std::array<Vector2, 4> cheek{side({0.18F, 0.5F}), side({0.4F, 0.64F}), side({0.5F, 0.66F}),
                                           side({0.5F, 0.85F})};
        c.Polygon(cheek, cream);
    }
    Eyes(c, {0.37F, 0.52F}, {0.035F, 0.05F}, IconCanvas::INK);
    c.Ellipse({0.5F, 0.8F}, {0.045F, 0.035F}, 0.0F, IconCanvas::INK);
}

void PaintPanda(const IconCanvas& c) {
    Badge(c, c.Main());
    BadgeShine(c);
    const Color fur = c.Accent();
    const Color edge = IconCanvas::Lighter(IconCanvas::Edge(fur), 0.35F);
    for (const Vector2 ear : {Vector2{0.28F, 0.31F}, Mirror({0.28F, 0.31F})}) {
        c.Disc(ear, 0.1F, IconCanvas::INK);
    }
    c.Disc({0.5F, 0.57F}, 0.3F, fur, edge, 0.02F);
    c.Ellipse({0.385F, 0.54F}, {0.07F, 0.095F}, 0.55F, IconCanvas::INK);
    // Mirroring moves only the centre, so the tilt must change sign by hand for the patches to
    // lean symmetrically.
    c.Ellipse(Mirror({0.385F, 0.54F}), {0.07F, 0.095F}, -0.55F, IconCanvas::INK);
    for (const Vector2 eye : {Vector2{0.395F, 0.53F}, Mirror({0.395F, 0.53F})}) {
        // The shared Eyes helper starts with a dark eye, which would vanish on these ink patches,
        // so a white disc comes first and the pupil goes on top.
        c.Disc(eye, 0.03F, WHITE);
        c.Disc(eye + Vector2(0.004F, 0.004F), 0.017F, IconCanvas::INK);
    }
    c.Ellipse({0.5F, 0.65F}, {0.045F, 0.03F}, 0.0F, IconCanvas::INK);
    Smile(c, {0.5F, 0.66F}, 0.05F, 0.015F, IconCanvas::INK);
}

void PaintAlien(const IconCanvas& c) {
    Badge(c, c.Main());
    for (const Vector2 star : {Vector2{0.22F, 0.3F}, Vector2{0.8F, 0.26F}, Vector2{0.84F, 0.62F},
                               Vector2{0.16F, 0.66F}, Vector2{0.68F, 0.12F}}) {
        c.Disc(star, 0.012F, WHITE.WithAlpha(0.8F));
    }
    const Color skin = c.Accent();
    const Color edge = IconCanvas::Edge(skin);
    // The stalks start at y = 0.3, inside the dome painted later, so their feet stay hidden.
    for (const float side : {-1.0F, 1.0F}) {
        const std::array<Vector2, 2> stalk{Vector2{0.5F + side * 0.1F, 0.3F},
                                           Vector2{0.5F + side * 0.19F, 0.15F}};
        c.Line(stalk, 0.025F, edge);
        c.Disc(stalk[1], 0.035F, skin, edge, 0.015F);
    }
    // A wide dome narrowing to a small chin.
    std::vector<Vector2> head = IconCanvas::Arc({0.5F, 0.5F}, 1.0F, PI, 2.0F * PI, 16);
    for (Vector2& p : head) {
        p = {0.5F + (p.x - 0.5F) * 0.3F, 0.5F + (p.y - 0.5F) * 0.25F};
    }
    // Continues down the right side. It starts at 1 because t = 0 would repeat the dome's last
    // point. Halfway, at i = 6, the half width has shrunk from 0.3 to about 0.124 and y is about
    // 0.75.
    for (int i = 1; i < 12; ++i) {
        const float t = static_cast<float>(i) / 12.0F;
        const float x = 0.3F * (1.0F - t) * (1.0F - t * 0.35F);
        head.push_back({0.5F + x, 0.5F + 0.33F * t * (2.0F - t)});
    }
    head.push_back({0.5F, 0.84F});
    // Climbs the left side with the same formula in reverse, so the outline goes round once
    // without crossing itself. It stops at 1, as the dome already holds the point for 0.
    for (int i = 11; i >= 1; --i) {
        const float t = static_cast<float>(i) / 12.0F;
        const float x = 0.3F * (1.0F - t) * (1.0F - t * 0.35F);
        head.push_back({0.5F - x, 0.5F + 0.33F * t * (2.0F - t)});
    }
    c.Polygon(head, skin, edge, 0.03F);
    c.Ellipse({0.39F, 0.55F}, {0.09F, 0.05F}, 0.55F, IconCanvas::INK);
    c.Ellipse(Mirror({0.39F, 0.55F}), {0.09F, 0.05F}, -0.55F, IconCanvas::INK);
    // The right glint mirrors 0.41 and not 0.37, which puts it at 0.59. Both glints thus sit 0.02
    // to the left of their eye's centre.
    for (const Vector2 glint : {Vector2{0.37F, 0.535F}, Mirror({0.41F, 0.535F})}) {
        c.Disc(glint, 0.016F, WHITE);
    }
    Smile(c, {0.5F, 0.66F}, 0.05F, 0.016F, IconCanvas::INK);
}

// Also the star-patterned ball's picture, so it carries no face.
void PaintStar(const IconCanvas& c) {
    Badge(c, c.Main());
    BadgeShine(c);
    const std::vector<Vector2> star = IconCanvas::Star({0.5F, 0.53F}, 0.31F, 0.135F);
    c.Polygon(star, c.Accent(), IconCanvas::Edge(c.Accent()), 0.035F);
    for (const auto& [at, size] :
         {std::pair{Vector2{0.23F, 0.27F}, 0.07F}, std::pair{Vector2{0.79F, 0.3F}, 0.05F},
          std::pair{Vector2{0.77F, 0.76F}, 0.055F}}) {
        // Sparkles have four points and a waist of 0.3 of their size, so they look thinner than
        // the main star: 0.07 gives an inner radius of 0.021.
        const std::vector<Vector2> sparkle = IconCanvas::Star(at, size, size * 0.3F, 4);
        c.Polygon(sparkle, IconCanvas::Lighter(c.Accent(), 0.4F));
    }
}

// A new avatar needs a painter and a row here, with the array's size raised to match: too small a
// size does not compile, while too large a one leaves blank rows.
constexpr std::array<IconShape, 8> SHAPES{{{"smile", PaintSmile},
                                           {"cat", PaintCat},
                                           {"bear", PaintBear},
                                           {"robot", PaintRobot},
                                           {"fox", PaintFox},
                                           {"panda", PaintPanda},
                                           {"alien", PaintAlien},
                                           {"star", PaintStar}}};

}  // namespace

bool AvatarIcons::Knows(std::string_view shape) {
    return IconShape::Find(SHAPES, shape) != nullptr;
}

// Passes on the result of the lookup by name, so the caller can tell whether the shape was
// painted.
bool AvatarIcons::Paint(std::string_view shape, const IconCanvas& canvas) {
    return IconShape::PaintNamed(SHAPES, shape, canvas);
}

}  // namespace Swishfall::UI::Views

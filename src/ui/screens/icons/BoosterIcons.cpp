/*
 * Draws the three booster pictures, shield, ghost and trajectory, in fractions of the icon's
 * square. A lookup by name in the SHAPES table picks one painter function, which sends its shapes
 * to the canvas one after another. Later shapes cover earlier ones, so the order of calls inside a
 * painter is the stacking order of the picture. The painters keep no state: colours and size come
 * from the canvas, apart from a few fixed colours such as the orange ball.
 */
#include "ui/screens/icons/BoosterIcons.h"

#include <array>
#include <cmath>
#include <vector>

namespace Swishfall::UI::Views {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr float PI = Platform::Mathf::PI;
constexpr Vector2 CENTRE{0.5F, 0.5F};
constexpr Color WHITE = Color::White();
constexpr Color BALL{0.97F, 0.5F, 0.0F, 1.0F};

// Walks clockwise from the top tip: right shoulder, right flank, point, left flank. `at` scales
// about the middle of the unit square, so a smaller scale gives a concentric inset: at 0.74 the
// point moves from v = 0.93 to about 0.82.
std::vector<Vector2> ShieldOutline(Vector2 centre, float scale) {
    auto at = [&](float u, float v) { return centre + Vector2(u - 0.5F, v - 0.5F) * scale; };
    std::vector<Vector2> outline{at(0.5F, 0.07F), at(0.86F, 0.19F)};
    // Curved flanks down to the point, so it reads as a shield rather than a kite.
    for (int i = 1; i <= 10; ++i) {
        // The high power keeps the flank nearly upright at first and bends it inwards late: at t =
        // 0.5, u is still about 0.80, and at t = 1 it reaches the point at (0.5, 0.93).
        const float t = static_cast<float>(i) / 10.0F;
        outline.push_back(
            at(0.86F - 0.36F * std::pow(t, 2.6F), 0.19F + 0.74F * t - 0.06F * std::sin(t * PI)));
    }
    // Starts at 9 because the right flank has already added the shared point at t = 1.
    for (int i = 9; i >= 0; --i) {
        const float t = static_cast<float>(i) / 10.0F;
        outline.push_back(
            at(0.14F + 0.36F * std::pow(t, 2.6F), 0.19F + 0.74F * t - 0.06F * std::sin(t * PI)));
    }
    return outline;
}

void PaintShield(const IconCanvas& c) {
    c.Polygon(ShieldOutline(CENTRE, 1.0F), c.Main(), c.Accent(), 0.055F);
    c.Line(ShieldOutline({0.5F, 0.5F}, 0.74F), 0.022F, IconCanvas::Lighter(c.Main(), 0.55F), true);
    const std::vector<Vector2> star = IconCanvas::Star({0.5F, 0.47F}, 0.2F, 0.085F);
    c.Polygon(star, WHITE, c.Accent(), 0.03F);
    // The gold shimmer of the armor.
    const std::array<Vector2, 4> gleam{Vector2{0.24F, 0.26F}, Vector2{0.36F, 0.2F}, Vector2{0.3F, 0.52F},
                                       Vector2{0.22F, 0.42F}};
    c.Polygon(gleam, WHITE.WithAlpha(0.35F));
}

void PaintGhost(const IconCanvas& c) {
    const Color sheet = c.Main();
    const Color line = c.Accent();
    for (const auto& [from, to] : {std::pair{Vector2{0.05F, 0.44F}, Vector2{0.16F, 0.44F}},
                                   std::pair{Vector2{0.08F, 0.58F}, Vector2{0.17F, 0.58F}},
                                   std::pair{Vector2{0.04F, 0.72F}, Vector2{0.15F, 0.72F}}}) {
        c.Capsule(from, to, 0.022F, line.WithAlpha(0.45F));
    }
    // With y growing downwards, angles from PI to 2 PI run over the top of the head, from (0.26,
    // 0.42) to (0.86, 0.42).
    std::vector<Vector2> body = IconCanvas::Arc({0.56F, 0.42F}, 0.3F, PI, 2.0F * PI, 20);
    body.push_back({0.86F, 0.84F});
    // Three scallops along the hem.
    constexpr int STEPS = 24;
    // Runs right to left, leaving both corners to the separate push_back calls. The sine rises
    // three times, lifting the hem to 0.77 at t = 1/6, 1/2 and 5/6 and returning to 0.84 at 1/3
    // and 2/3. With 24 steps, points land exactly on those peaks and cusps.
    for (int i = 1; i < STEPS; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(STEPS);
        body.push_back({0.86F - 0.6F * t, 0.84F - 0.07F * std::abs(std::sin(t * 3.0F * PI))});
    }
    body.push_back({0.26F, 0.84F});
    c.Polygon(body, sheet.WithAlpha(0.92F), line, 0.04F);
    c.Shine({0.46F, 0.24F}, {0.1F, 0.045F}, -0.4F, 0.55F);
    for (const float x : {0.47F, 0.65F}) {
        c.Ellipse({x, 0.45F}, {0.045F, 0.065F}, 0.0F, line);
        c.Disc({x - 0.012F, 0.425F}, 0.015F, WHITE);
    }
    c.Ellipse({0.56F, 0.6F}, {0.035F, 0.045F}, 0.0F, line);
}

void PaintTrajectory(const IconCanvas& c) {
    c.Disc(CENTRE, 0.47F, c.Accent(), IconCanvas::Edge(c.Accent()), 0.025F);
    c.Shine({0.32F, 0.2F}, {0.14F, 0.06F}, -0.5F, 0.3F);
    // Backboard, net and ring up right.
    c.RoundedBox({0.84F, 0.36F}, {0.025F, 0.12F}, 0.01F, WHITE, IconCanvas::INK, 0.012F);
    for (const float x : {-1.0F, 0.0F, 1.0F}) {
        const std::array<Vector2, 2> cord{Vector2{0.73F + x * 0.075F, 0.44F},
                                          Vector2{0.73F + x * 0.04F, 0.56F}};
        c.Line(cord, 0.014F, WHITE.WithAlpha(0.9F));
    }
    const std::array<Vector2, 2> hem{Vector2{0.69F, 0.56F}, Vector2{0.77F, 0.56F}};
    c.Line(hem, 0.014F, WHITE.WithAlpha(0.9F));
    // The clear fill leaves only the orange outline, so the net stays visible through the ring; it
    // comes after the cords to cover their upper ends.
    c.Ellipse({0.73F, 0.44F}, {0.085F, 0.028F}, 0.0F, Color::Clear(), BALL, 0.028F);
    // The aiming preview: dots along the throw that fade and shrink towards the hoop.
    const Vector2 from{0.3F, 0.66F};
    // A quadratic curve is pulled towards its control point without reaching it: halfway along,
    // the path is at about (0.465, 0.265).
    const Vector2 control{0.42F, 0.0F};
    const Vector2 to{0.72F, 0.4F};
    constexpr int DOTS = 8;
    for (int i = 1; i <= DOTS; ++i) {
        // Dividing by DOTS + 1 leaves out both ends of the curve. The radius falls from about
        // 0.036 at the first dot to 0.026 at the last.
        const float t = static_cast<float>(i) / static_cast<float>(DOTS + 1);
        const Vector2 p = from * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + to * (t * t);
        c.Disc(p, 0.038F - 0.014F * t, c.Main().WithAlpha(1.0F - 0.5F * t));
    }
    const Vector2 ball{0.26F, 0.73F};
    const float r = 0.1F;
    const Color seam = IconCanvas::Edge(BALL);
    c.Disc(ball, r, BALL, seam, 0.02F);
    const std::array<Vector2, 2> down{ball + Vector2(0.0F, -r), ball + Vector2(0.0F, r)};
    c.Line(down, 0.015F, seam);
    for (const float side : {-1.0F, 1.0F}) {
        // Each side seam belongs to a circle centred outside the ball, and `mid` points back at
        // the ball. The arc therefore bulges inwards, to 1.2r - 0.75r = 0.45r from the centre.
        const float mid = side > 0 ? PI : 0.0F;
        c.Line(IconCanvas::Arc(ball + Vector2(side * r * 1.2F, 0.0F), r * 0.75F, mid - 0.75F, mid + 0.75F, 8),
               0.015F, seam);
    }
    c.Shine(ball + Vector2(-r * 0.35F, -r * 0.45F), {r * 0.35F, r * 0.18F}, -0.6F, 0.5F);
}

// Keep the array size equal to the number of entries: a surplus slot would have an empty name and
// a null Paint, which a lookup of an empty shape would call.
constexpr std::array<IconShape, 3> SHAPES{
    {{"shield", PaintShield}, {"ghost", PaintGhost}, {"trajectory", PaintTrajectory}}};

}  // namespace

bool BoosterIcons::Knows(std::string_view shape) {
    return IconShape::Find(SHAPES, shape) != nullptr;
}

bool BoosterIcons::Paint(std::string_view shape, const IconCanvas& canvas) {
    return IconShape::PaintNamed(SHAPES, shape, canvas);
}

}  // namespace Swishfall::UI::Views

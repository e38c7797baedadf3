/*
 * Draws the UI's icons from vector shapes and hands each out as a shared sprite. An accessor
 * builds its sprite on the first call through Make, which wraps a paint function so that the box
 * given at draw time is reduced to a centred square. The paint functions place their shapes in
 * fractions of that square, with v growing downwards. Later shapes cover earlier ones, so the
 * order of calls inside a paint function is part of the picture.
 */
#include "platform/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform::UI {

namespace {

constexpr Color INK{0.11F, 0.21F, 0.34F, 1.0F};
constexpr Color GOLD{1.0F, 0.82F, 0.4F, 1.0F};
constexpr Color GOLD_DARK{0.78F, 0.5F, 0.07F, 1.0F};
constexpr Color PURPLE{0.61F, 0.36F, 0.9F, 1.0F};
constexpr Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color RED{1.0F, 0.3F, 0.43F, 1.0F};

Color Lighter(Color c, float t) {
    return {c.r + (1.0F - c.r) * t, c.g + (1.0F - c.g) * t, c.b + (1.0F - c.b) * t, c.a};
}

// top and bottom are absolute y positions, not fractions, so callers pass the edges of the shape
// being filled; with other values the light band would not line up with it.
Paint TopLit(Color c, float top, float bottom) {
    return Paint::Vertical(Lighter(c, 0.3F), top, c, bottom);
}

// Every icon paints into a square of side `s` at (x, y) inside its box.
struct Square {
    float X;
    float Y;
    float S;
    // Maps fractions to painter coordinates: (0, 0) is the top left corner and (1, 1) the bottom
    // right.
    Vector2 P(float u, float v) const { return {X + u * S, Y + v * S}; }
};

// The shorter side sets the square and the spare length is split evenly: a 200 x 100 box gives S =
// 100, moved 50 to the right.
Square Fit(const RectF& box) {
    const float s = std::min(box.Width(), box.Height());
    return {box.X0 + (box.Width() - s) * 0.5F, box.Y0 + (box.Height() - s) * 0.5F, s};
}

// The lambda copies the function pointer, so it stays valid after Make returns, and Fit runs again
// on each paint, which lets one sprite be drawn into boxes of different sizes.
SpritePtr Make(const char* name, void (*paint)(Painter&, const Square&)) {
    return MakeVectorSprite(name, {128.0F, 128.0F},
                            [paint](Painter& painter, const RectF& box) { paint(painter, Fit(box)); });
}

void PaintCoin(Painter& p, const Square& q) {
    const float r = q.S * 0.46F;
    const Vector2 c = q.P(0.5F, 0.5F);
    // The outline scales with the icon but is never thinner than 1: at S = 16, 0.06 x 16 = 0.96 is
    // raised to 1. The other outlined icons use the same floor.
    p.FillCircle(c, r, {TopLit(GOLD, c.y - r, c.y + r), GOLD_DARK, std::max(1.0F, q.S * 0.06F)});
    p.FillCircle(c, r * 0.62F,
                 {Paint::Solid(Color(0.0F, 0.0F, 0.0F, 0.0F)), GOLD_DARK.WithAlpha(0.55F),
                  std::max(1.0F, q.S * 0.035F)});
    const Vector2 star[] = {q.P(0.5F, 0.31F),  q.P(0.56F, 0.44F), q.P(0.69F, 0.45F), q.P(0.59F, 0.54F),
                            q.P(0.62F, 0.68F), q.P(0.5F, 0.6F),   q.P(0.38F, 0.68F), q.P(0.41F, 0.54F),
                            q.P(0.31F, 0.45F), q.P(0.44F, 0.44F)};
    p.FillPolygon(star, Paint::Solid(GOLD_DARK.WithAlpha(0.8F)));
}

void PaintTicket(Painter& p, const Square& q) {
    const Vector2 c = q.P(0.5F, 0.5F);
    const Vector2 half{q.S * 0.46F, q.S * 0.3F};
    p.FillRoundedRect(c, half, q.S * 0.08F, -0.2F,
                      {TopLit(PURPLE, c.y - half.y, c.y + half.y), INK, std::max(1.0F, q.S * 0.05F)});
    // The notches and the perforation that make it read as a ticket.
    const Vector2 axis{std::cos(-0.2F), std::sin(-0.2F)};
    // axis is the ticket's long direction under the same -0.2 radian tilt as the body, so the
    // values must change together; side x half.x then lands on the middle of each short edge.
    for (float side : {-1.0F, 1.0F}) {
        p.FillCircle(c + axis * (side * half.x), q.S * 0.075F,
                     {Paint::Solid(Color(1, 1, 1, 0)), INK, std::max(1.0F, q.S * 0.05F)});
    }
    for (int i = -2; i <= 2; ++i) {
        const Vector2 normal{-axis.y, axis.x};
        p.FillCircle(c + axis * (half.x * 0.45F) + normal * (static_cast<float>(i) * q.S * 0.1F),
                     q.S * 0.025F, {Paint::Solid(WHITE.WithAlpha(0.85F))});
    }
    const Vector2 star[] = {c + Vector2(-q.S * 0.1F, 0.0F)};
    p.FillCircle(star[0], q.S * 0.09F, {Paint::Solid(GOLD)});
}

void PaintAdvert(Painter& p, const Square& q) {
    const Vector2 c = q.P(0.5F, 0.5F);
    p.FillRoundedRect(c, {q.S * 0.44F, q.S * 0.34F}, q.S * 0.1F, 0.0F,
                      {TopLit(Color(0.95F, 0.33F, 0.36F, 1.0F), c.y - q.S * 0.34F, c.y + q.S * 0.34F), INK,
                       std::max(1.0F, q.S * 0.05F)});
    const Vector2 play[] = {q.P(0.41F, 0.33F), q.P(0.67F, 0.5F), q.P(0.41F, 0.67F)};
    p.FillPolygon(play, Paint::Solid(WHITE));
}

void PaintClose(Painter& p, const Square& q) {
    const float w = q.S * 0.14F;
    p.FillCapsule(q.P(0.24F, 0.24F), q.P(0.76F, 0.76F), w * 0.5F, {Paint::Solid(WHITE)});
    p.FillCapsule(q.P(0.76F, 0.24F), q.P(0.24F, 0.76F), w * 0.5F, {Paint::Solid(WHITE)});
}

void PaintLock(Painter& p, const Square& q) {
    const float stroke = q.S * 0.1F;
    // The shackle goes first: the body, whose top edge is at 0.64 - 0.24 = 0.40, then covers the
    // ring's lower half and leaves an arch.
    p.FillRing(q.P(0.5F, 0.38F), q.S * 0.19F, stroke * 0.5F, {Paint::Solid(Color(0.85F, 0.87F, 0.9F, 1.0F))});
    const Vector2 c = q.P(0.5F, 0.64F);
    p.FillRoundedRect(c, {q.S * 0.32F, q.S * 0.24F}, q.S * 0.07F, 0.0F,
                      {TopLit(GOLD, c.y - q.S * 0.24F, c.y + q.S * 0.24F), INK, std::max(1.0F, q.S * 0.05F)});
    p.FillCircle(q.P(0.5F, 0.61F), q.S * 0.06F, {Paint::Solid(INK)});
    p.FillRect({q.X + q.S * 0.475F, q.Y + q.S * 0.62F, q.X + q.S * 0.525F, q.Y + q.S * 0.74F},
               Paint::Solid(INK));
}

void PaintGift(Painter& p, const Square& q) {
    const Color red{0.95F, 0.3F, 0.42F, 1.0F};
    const Vector2 box = q.P(0.5F, 0.64F);
    p.FillRoundedRect(
        box, {q.S * 0.36F, q.S * 0.26F}, q.S * 0.05F, 0.0F,
        {TopLit(red, box.y - q.S * 0.26F, box.y + q.S * 0.26F), INK, std::max(1.0F, q.S * 0.045F)});
    const Vector2 lid = q.P(0.5F, 0.38F);
    p.FillRoundedRect(
        lid, {q.S * 0.42F, q.S * 0.09F}, q.S * 0.04F, 0.0F,
        {TopLit(red, lid.y - q.S * 0.09F, lid.y + q.S * 0.09F), INK, std::max(1.0F, q.S * 0.045F)});
    // The ribbon crosses lid and box, from 0.3 down to the box's lower edge at 0.9, so it has to
    // come after both.
    p.FillRect({q.X + q.S * 0.45F, q.Y + q.S * 0.3F, q.X + q.S * 0.55F, q.Y + q.S * 0.9F},
               Paint::Solid(GOLD));
    p.FillEllipse(q.P(0.38F, 0.24F), {q.S * 0.12F, q.S * 0.07F}, 0.5F,
                  {Paint::Solid(GOLD), INK, std::max(1.0F, q.S * 0.035F)});
    p.FillEllipse(q.P(0.62F, 0.24F), {q.S * 0.12F, q.S * 0.07F}, -0.5F,
                  {Paint::Solid(GOLD), INK, std::max(1.0F, q.S * 0.035F)});
}

void PaintCheck(Painter& p, const Square& q) {
    const Vector2 tick[] = {q.P(0.22F, 0.52F), q.P(0.42F, 0.72F), q.P(0.8F, 0.3F)};
    p.StrokePolyline(tick, q.S * 0.14F, Paint::Solid(WHITE));
}

void PaintStar(Painter& p, const Square& q) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0 ? 0.46F : 0.2F) * q.S;
        // Starts at -90 degrees, straight up here, and goes on in steps of 36 degrees; i = 1 is
        // the first notch, at -54 degrees.
        const float a = -Mathf::PI * 0.5F + Mathf::PI * static_cast<float>(i) / 5.0F;
        // The centre sits at 0.53 because a five pointed star reaches further up than down: its
        // tip is at 0.53 - 0.46 = 0.07 and its feet at 0.53 + 0.46 x 0.81 = 0.90, which nearly
        // evens out the margins.
        points.push_back(q.P(0.5F, 0.53F) + Vector2(std::cos(a), std::sin(a)) * r);
    }
    // Stroke before fill: the fill covers the stroke's inner side, so the outline lies outside and
    // the star keeps its full shape.
    p.StrokePolyline(points, std::max(1.0F, q.S * 0.07F), Paint::Solid(GOLD_DARK), true);
    p.FillPolygon(points, TopLit(GOLD, q.Y, q.Y + q.S));
}

void PaintShield(Painter& p, const Square& q) {
    std::vector<Vector2> outline{q.P(0.5F, 0.08F), q.P(0.84F, 0.2F), q.P(0.8F, 0.56F)};
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0F;
        // Walks from the right shoulder to the bottom point, raising the line by a sine that is
        // zero at both ends: at t = 0.5 the point (0.65, 0.74) moves up to 0.72.
        outline.push_back(Vector2::Lerp(q.P(0.8F, 0.56F), q.P(0.5F, 0.92F), t) +
                          Vector2(0.0F, -std::sin(t * Mathf::PI) * q.S * 0.02F));
    }
    outline.push_back(q.P(0.2F, 0.56F));
    outline.push_back(q.P(0.16F, 0.2F));
    const Color blue{0.23F, 0.53F, 1.0F, 1.0F};
    p.StrokePolyline(outline, std::max(1.0F, q.S * 0.08F), Paint::Solid(INK), true);
    p.FillPolygon(outline, TopLit(blue, q.Y, q.Y + q.S));
    const Vector2 tick[] = {q.P(0.33F, 0.5F), q.P(0.46F, 0.63F), q.P(0.68F, 0.36F)};
    p.StrokePolyline(tick, q.S * 0.1F, Paint::Solid(WHITE));
}

void PaintPlay(Painter& p, const Square& q) {
    const Vector2 play[] = {q.P(0.3F, 0.2F), q.P(0.82F, 0.5F), q.P(0.3F, 0.8F)};
    p.FillPolygon(play, Paint::Solid(WHITE));
}

void PaintSettings(Painter& p, const Square& q) {
    const Vector2 c = q.P(0.5F, 0.5F);
    constexpr int TEETH = 8;
    for (int i = 0; i < TEETH; ++i) {
        // Eight teeth 45 degrees apart. The same angle places a tooth and turns it, so its 0.1
        // half length points outward and it spans 0.27 to 0.47 from the centre.
        const float a = 2.0F * Mathf::PI * static_cast<float>(i) / static_cast<float>(TEETH);
        const Vector2 along{std::cos(a), std::sin(a)};
        p.FillRoundedRect(c + along * (q.S * 0.37F), {q.S * 0.1F, q.S * 0.085F}, q.S * 0.03F, a,
                          {Paint::Solid(WHITE)});
    }
    // A ring, not a disc: the hole lets the button's colour through, as on a real gear.
    p.FillRing(c, q.S * 0.25F, q.S * 0.11F, {Paint::Solid(WHITE)});
}

// The speaker both sound icons share, facing right, in the left half.
void PaintSpeaker(Painter& p, const Square& q) {
    p.FillRoundedRect(q.P(0.25F, 0.5F), {q.S * 0.1F, q.S * 0.12F}, q.S * 0.03F, 0.0F, {Paint::Solid(WHITE)});
    const Vector2 cone[] = {q.P(0.27F, 0.38F), q.P(0.5F, 0.19F), q.P(0.5F, 0.81F), q.P(0.27F, 0.62F)};
    p.FillPolygon(cone, Paint::Solid(WHITE));
}

// Samples the arc in radians, both ends included, so 12 steps give 13 points. Angle 0 points right
// and positive angles turn downwards, as y grows down.
std::vector<Vector2> Arc(Vector2 centre, float radius, float from, float to) {
    std::vector<Vector2> points;
    constexpr int STEPS = 12;
    for (int i = 0; i <= STEPS; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(STEPS);
        points.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

void PaintSound(Painter& p, const Square& q) {
    PaintSpeaker(p, q);
    const float stroke = q.S * 0.075F;
    // Both waves share the centre of the cone's mouth and open to the right by 0.85 radians, about
    // 49 degrees, either way.
    for (float r : {0.14F, 0.28F}) {
        p.StrokePolyline(Arc(q.P(0.5F, 0.5F), q.S * r, -0.85F, 0.85F), stroke, Paint::Solid(WHITE));
    }
}

void PaintSoundOff(Painter& p, const Square& q) {
    PaintSpeaker(p, q);
    const float r = q.S * 0.045F;
    p.FillCapsule(q.P(0.62F, 0.37F), q.P(0.86F, 0.63F), r, {Paint::Solid(RED)});
    p.FillCapsule(q.P(0.86F, 0.37F), q.P(0.62F, 0.63F), r, {Paint::Solid(RED)});
}

void PaintPhone(Painter& p, const Square& q) {
    const Vector2 c = q.P(0.5F, 0.5F);
    p.FillRoundedRect(c, {q.S * 0.16F, q.S * 0.3F}, q.S * 0.06F, 0.0F, {Paint::Solid(WHITE)});
    // The screen sits 0.02 above the phone's centre, leaving a border of 0.07 on top and 0.11
    // below.
    p.FillRoundedRect(c + Vector2(0.0F, -q.S * 0.02F), {q.S * 0.11F, q.S * 0.21F}, q.S * 0.025F, 0.0F,
                      {Paint::Solid(INK)});
}

void PaintVibration(Painter& p, const Square& q) {
    PaintPhone(p, q);
    // The shake marks either side.
    const float stroke = q.S * 0.05F;
    for (float side : {-1.0F, 1.0F}) {
        // x is 0.23 or 0.77, outside the phone's edges at 0.34 and 0.66, and dx points away from
        // the phone, so the same loop mirrors the marks.
        const float x = 0.5F + side * 0.27F;
        const float dx = side * 0.05F;
        const Vector2 zigzag[] = {q.P(x, 0.3F), q.P(x + dx, 0.4F), q.P(x, 0.5F), q.P(x + dx, 0.6F),
                                  q.P(x, 0.7F)};
        p.StrokePolyline(zigzag, stroke, Paint::Solid(WHITE));
    }
}

void PaintVibrationOff(Painter& p, const Square& q) {
    PaintPhone(p, q);
    p.FillCapsule(q.P(0.2F, 0.2F), q.P(0.8F, 0.8F), q.S * 0.065F,
                  {Paint::Solid(RED), INK, std::max(1.0F, q.S * 0.025F)});
}

// An amber warning triangle with a dark exclamation mark.
void PaintWarning(Painter& p, const Square& q) {
    const Vector2 triangle[] = {q.P(0.5F, 0.1F), q.P(0.93F, 0.86F), q.P(0.07F, 0.86F)};
    p.StrokePolyline(triangle, std::max(1.0F, q.S * 0.1F), Paint::Solid(INK), true);
    // The gradient runs between the triangle's own top and base, 0.1 and 0.86, not over the whole
    // square.
    p.FillPolygon(triangle, TopLit(GOLD, q.Y + q.S * 0.1F, q.Y + q.S * 0.86F));
    p.FillCapsule(q.P(0.5F, 0.36F), q.P(0.5F, 0.6F), q.S * 0.055F, {Paint::Solid(INK)});
    p.FillCircle(q.P(0.5F, 0.74F), q.S * 0.06F, {Paint::Solid(INK)});
}

}  // namespace

// A function local static is created on the first call, once even if threads race for it, and
// later calls hand out the same sprite. The accessors below follow the same pattern.
SpritePtr Icons::Warning() {
    static const SpritePtr sprite = Make("warning", PaintWarning);
    return sprite;
}
SpritePtr Icons::Coin() {
    static const SpritePtr sprite = Make("coin", PaintCoin);
    return sprite;
}
SpritePtr Icons::Ticket() {
    static const SpritePtr sprite = Make("ticket", PaintTicket);
    return sprite;
}
SpritePtr Icons::Advert() {
    static const SpritePtr sprite = Make("advert", PaintAdvert);
    return sprite;
}
SpritePtr Icons::Close() {
    static const SpritePtr sprite = Make("close", PaintClose);
    return sprite;
}
SpritePtr Icons::Lock() {
    static const SpritePtr sprite = Make("lock", PaintLock);
    return sprite;
}
SpritePtr Icons::Gift() {
    static const SpritePtr sprite = Make("gift", PaintGift);
    return sprite;
}
SpritePtr Icons::Check() {
    static const SpritePtr sprite = Make("check", PaintCheck);
    return sprite;
}
SpritePtr Icons::Star() {
    static const SpritePtr sprite = Make("star", PaintStar);
    return sprite;
}
SpritePtr Icons::Shield() {
    static const SpritePtr sprite = Make("shield", PaintShield);
    return sprite;
}
SpritePtr Icons::Play() {
    static const SpritePtr sprite = Make("play", PaintPlay);
    return sprite;
}
SpritePtr Icons::Settings() {
    static const SpritePtr sprite = Make("settings", PaintSettings);
    return sprite;
}
SpritePtr Icons::Sound() {
    static const SpritePtr sprite = Make("sound", PaintSound);
    return sprite;
}
SpritePtr Icons::SoundOff() {
    static const SpritePtr sprite = Make("sound_off", PaintSoundOff);
    return sprite;
}
SpritePtr Icons::Vibration() {
    static const SpritePtr sprite = Make("vibration", PaintVibration);
    return sprite;
}
SpritePtr Icons::VibrationOff() {
    static const SpritePtr sprite = Make("vibration_off", PaintVibrationOff);
    return sprite;
}

}  // namespace Platform::UI

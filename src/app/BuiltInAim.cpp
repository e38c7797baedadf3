#include "app/BuiltInAim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/PlayerUnitBallRotator.h"
#include "core/match/basketball/TrajectoryDrawer.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Swishfall::App {

namespace {

using Platform::Vector2;
using Platform::Vector3;

constexpr float FLIGHT_SECONDS = 3.0F;
// Flights per throw: enough to find an arc from anywhere on a court, few enough for the balance report.
constexpr int MAX_FLIGHTS = 60;

struct Box {
    Vector2 Centre;
    Vector2 Half;
};

// The parts of the hoop a throw must pass, read from the hoop's own objects so that every playground's
// sizes count.
struct HoopShape {
    Vector2 Centre;
    float RingHalf = 0.5F;
    float RimRadius = 0.05F;
    Box Goal;
    bool HasBoard = false;
    Box Board;
};

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

std::optional<Box> BoxOf(const Platform::Transform* t) {
    if (t == nullptr) {
        return std::nullopt;
    }
    const auto* box = t->Owner().GetComponent<Platform::BoxCollider>();
    if (box == nullptr) {
        return std::nullopt;
    }
    const Vector3 size = box->Size();
    return Box{Flat(t->Position()), {0.5F * size.x, 0.5F * size.y}};
}

HoopShape ReadHoop(const Core::Basketball::Hoop& hoop) {
    HoopShape shape;
    shape.Centre = Flat(hoop.Center());
    const Platform::Transform& root = hoop.Owner().GetTransform();
    if (const Platform::Transform* rim = root.Find("RimRight")) {
        shape.RingHalf = std::fabs(rim->Position().x - shape.Centre.x);
        if (const auto* sphere = rim->Owner().GetComponent<Platform::SphereCollider>()) {
            shape.RimRadius = sphere->Radius();
        }
    }
    shape.Goal = BoxOf(root.Find("GoalVolume"))
                     .value_or(Box{{shape.Centre.x, shape.Centre.y - 0.3F}, {0.5F * shape.RingHalf, 0.05F}});
    if (const std::optional<Box> board = BoxOf(root.Find("Board"))) {
        shape.HasBoard = true;
        shape.Board = *board;
    }
    return shape;
}

bool Overlaps(const Box& box, Vector2 p, float radius) {
    const float dx = std::max(0.0F, std::fabs(p.x - box.Centre.x) - box.Half.x);
    const float dy = std::max(0.0F, std::fabs(p.y - box.Centre.y) - box.Half.y);
    return dx * dx + dy * dy < radius * radius;
}

// Height gained over a run of `dx` for a throw at `speed` along `direction`, the ball slowing as exp(-k t);
// none when it cannot get that far.
std::optional<float> HeightAt(Vector2 direction, float speed, float dx, float g, float k) {
    const float vx = direction.x * speed;
    const float vy = direction.y * speed;
    if (std::fabs(vx) < 1e-4F || dx / vx <= 0.0F) {
        return std::nullopt;
    }
    if (k < 1e-4F) {
        const float t = dx / vx;
        return vy * t - 0.5F * g * t * t;
    }
    const float fraction = k * dx / vx;
    if (fraction >= 1.0F) {
        return std::nullopt;
    }
    const float t = -std::log(1.0F - fraction) / k;
    return (vy + g / k) / k * fraction - g * t / k;
}

// The speed that carries a throw along `direction` through a point `to` away, within `speeds`.
std::optional<float> SpeedThrough(Vector2 direction, Vector2 to, float g, float k, ThrowSpeeds speeds) {
    const auto above = [&](float speed) {
        const std::optional<float> h = HeightAt(direction, speed, to.x, g, k);
        return h && *h > to.y;
    };
    if (above(speeds.Min) || !above(speeds.Max)) {
        return std::nullopt;
    }
    float low = speeds.Min;
    float high = speeds.Max;
    for (int i = 0; i < 32; ++i) {
        const float mid = 0.5F * (low + high);
        (above(mid) ? high : low) = mid;
    }
    return 0.5F * (low + high);
}

class Flights {
public:
    Flights(Core::Basketball::Player& player, const HoopShape& hoop, float gravity)
        : _player(player),
          _drawer(player.TrajectoryDrawer()),
          _rotator(player.Owner().GetComponentInChildren<Core::Basketball::PlayerUnitBallRotator>(true)),
          _hoop(hoop),
          _gravity(gravity) {
        const auto* sphere = player.Ball().GetTransform().Owner().GetComponent<Platform::SphereCollider>();
        _ballRadius = sphere != nullptr ? sphere->Radius() : 0.22F;
        const float dt = std::max(1e-3F, Platform::Time::FixedDeltaTime());
        _steps = static_cast<int>(FLIGHT_SECONDS / dt);
        // A unit still falling or sliding may be a physics step further on when the ball leaves its hand.
        _dt = dt;
        _velocity = Flat(player.RootRigidbody().Velocity());
    }

    // Physics steps between the aim and the ball leaving a moving unit's hand that a throw must allow for.
    static constexpr int DRIFT_STEPS = 3;
    bool Drifting() const { return _velocity.x * _velocity.x + _velocity.y * _velocity.y > 0.01F; }

    bool Spent() const { return _flown >= MAX_FLIGHTS; }

    Vector2 From(Vector2 direction) const {
        return Flat(_rotator != nullptr ? _rotator->HeldPosition(direction) : _player.ThrowPosition());
    }

    // Whether the hoop would count the throw: the ball enters the goal volume while its last launch or
    // touch lies above the ring's centre.
    bool Scores(const ChosenThrow& t, int driftSteps = 0) {
        ++_flown;
        // Where a unit that keeps falling as it does now stands that many steps on.
        const float later = static_cast<float>(driftSteps) * _dt;
        const Vector2 drift{_velocity.x * later, _velocity.y * later - 0.5F * _gravity * later * later};
        const Vector2 from = From(t.Direction) + drift;
        bool inside = Overlaps(_hoop.Goal, from, _ballRadius);
        bool scored = false;
        float previous = from.y;
        _drawer.Predict({from.x, from.y, 0.0F}, {t.Direction.x * t.Speed, t.Direction.y * t.Speed, 0.0F},
                        _steps, [&](const Core::Basketball::TrajectoryDrawer::Step& step) {
                            const Vector2 p = Flat(step.Position);
                            const bool now = Overlaps(_hoop.Goal, p, _ballRadius);
                            if (now && !inside && step.LastContact.y > _hoop.Centre.y) {
                                scored = true;
                                return false;
                            }
                            inside = now;
                            // Well below the ring and outside it: it can only come back by a bounce off
                            // the floor, which no longer counts.
                            const bool falling = p.y < previous;
                            previous = p.y;
                            return !(falling && p.y < _hoop.Goal.Centre.y - 1.5F &&
                                     std::fabs(p.x - _hoop.Centre.x) > _hoop.RingHalf);
                        });
        return scored;
    }

    // Where the ball comes to lie, or is after the longest flight.
    Vector2 Landing(const ChosenThrow& t) {
        ++_flown;
        const Vector2 from = From(t.Direction);
        Vector2 last = from;
        _drawer.Predict({from.x, from.y, 0.0F}, {t.Direction.x * t.Speed, t.Direction.y * t.Speed, 0.0F},
                        _steps, [&](const Core::Basketball::TrajectoryDrawer::Step& step) {
                            last = Flat(step.Position);
                            return true;
                        });
        return last;
    }

private:
    Core::Basketball::Player& _player;
    Core::Basketball::TrajectoryDrawer& _drawer;
    const Core::Basketball::PlayerUnitBallRotator* _rotator;
    const HoopShape& _hoop;
    float _ballRadius = 0.22F;
    Vector2 _velocity{0.0F, 0.0F};
    float _dt = 0.02F;
    float _gravity = 0.0F;
    int _steps = 0;
    int _flown = 0;
};

// Points an arc aims through: across the ring just above the rim, where a falling ball grazes the rim
// on its way in, and on the board's face above the ring, for a bank shot.
std::vector<Vector2> AimPoints(const HoopShape& hoop, float ballRadius, float side) {
    std::vector<Vector2> points;
    const float y = hoop.Centre.y + hoop.RimRadius + 0.5F * ballRadius;
    for (const float f : {0.35F, -0.35F, 0.6F, -0.6F, 0.0F}) {
        points.push_back({hoop.Centre.x + side * f * hoop.RingHalf, y});
    }
    if (hoop.HasBoard) {
        const float faceSide = hoop.Board.Centre.x > hoop.Centre.x ? -1.0F : 1.0F;
        const float faceX = hoop.Board.Centre.x + faceSide * (hoop.Board.Half.x + ballRadius);
        const float bottom = hoop.Board.Centre.y - hoop.Board.Half.y;
        const float top = hoop.Board.Centre.y + hoop.Board.Half.y;
        for (const float h : {0.3F, 0.55F, 0.8F, 0.15F}) {
            const float py = std::max(hoop.Centre.y + 0.1F, bottom + h * (top - bottom));
            points.push_back({faceX, py});
        }
    }
    return points;
}

std::optional<ChosenThrow> ScoringThrow(Flights& flights, const HoopShape& hoop, float ballRadius, float g,
                                        float k, ThrowSpeeds speeds) {
    // Steep arcs first: they fall into the ring at an angle that forgives a small error.
    constexpr std::array<float, 11> ANGLES{62, 68, 56, 74, 50, 78, 44, 82, 38, 86, 32};
    const Vector2 start = flights.From({0.0F, 1.0F});
    const float side = hoop.Centre.x >= start.x ? 1.0F : -1.0F;
    const std::vector<Vector2> points = AimPoints(hoop, ballRadius, side);
    std::optional<ChosenThrow> fragile;
    for (const float degrees : ANGLES) {
        for (const Vector2 point : points) {
            if (flights.Spent()) {
                return fragile;
            }
            const float radians = degrees * 3.14159265F / 180.0F;
            const float toward = point.x >= start.x ? 1.0F : -1.0F;
            const Vector2 direction{toward * std::cos(radians), std::sin(radians)};
            const Vector2 from = flights.From(direction);
            const std::optional<float> speed =
                SpeedThrough(direction, {point.x - from.x, point.y - from.y}, g, k, speeds);
            if (!speed) {
                continue;
            }
            const ChosenThrow t{direction, *speed};
            if (!flights.Scores(t)) {
                continue;
            }
            // The real flight differs from the copy's by the other unit and ball and by rounding: keep an
            // arc whose neighbours score too.
            const ChosenThrow slower{direction, std::max(speeds.Min, *speed * 0.99F)};
            const ChosenThrow faster{direction, std::min(speeds.Max, *speed * 1.01F)};
            bool steady = flights.Scores(slower) && flights.Scores(faster);
            for (int step = 1; steady && flights.Drifting() && step <= Flights::DRIFT_STEPS; ++step) {
                steady = flights.Scores(t, step);
            }
            if (steady) {
                return t;
            }
            if (!fragile) {
                fragile = t;
            }
        }
    }
    return fragile;
}

// A throw that lands the ball on open floor a few metres from the ring on its open side, where arcs exist.
ChosenThrow KnockThrow(Flights& flights, const HoopShape& hoop, ThrowSpeeds speeds) {
    const float open = hoop.HasBoard && hoop.Board.Centre.x > hoop.Centre.x ? -1.0F : 1.0F;
    const float wanted = hoop.Centre.x + open * 3.0F;
    const Vector2 start = flights.From({0.0F, 1.0F});
    const float toward = wanted >= start.x ? 1.0F : -1.0F;
    ChosenThrow best{{toward * 0.6F, 0.8F}, speeds.Min};
    float bestMiss = 1e9F;
    for (const float degrees : {48.0F, 60.0F, 72.0F, 84.0F}) {
        for (const float share : {0.0F, 0.2F, 0.4F, 0.6F, 0.8F}) {
            const float radians = degrees * 3.14159265F / 180.0F;
            const ChosenThrow t{{toward * std::cos(radians), std::sin(radians)},
                                speeds.Min + share * (speeds.Max - speeds.Min)};
            const float miss = std::fabs(flights.Landing(t).x - wanted);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = t;
            }
        }
    }
    return best;
}

}  // namespace

std::optional<ChosenThrow> ChooseHoopThrow(Core::Basketball::Player& player, Core::Basketball::Hoop& hoop,
                                           float gravity, ThrowSpeeds speeds) {
    if (player.TrajectoryDrawer().SimulationScene() == nullptr || !(speeds.Max > speeds.Min)) {
        return std::nullopt;
    }
    const HoopShape shape = ReadHoop(hoop);
    Flights flights(player, shape, gravity);
    const auto* sphere = player.Ball().GetTransform().Owner().GetComponent<Platform::SphereCollider>();
    const float ballRadius = sphere != nullptr ? sphere->Radius() : 0.22F;
    const float k = std::max(0.0F, player.Ball().Body().Drag());
    if (auto t = ScoringThrow(flights, shape, ballRadius, gravity, k, speeds)) {
        return t;
    }
    return KnockThrow(flights, shape, speeds);
}

}  // namespace Swishfall::App

/*
 * Turns the flight of one throw into the length of the next. Drag reads the finished flight,
 * corrects the kept length by it and opens a fresh flight record; Observe then fills that record
 * frame by frame, and ReadyToThrow reads its counters to hold back the next press. A drag made
 * before Observe has seen the ball leave the hand learns nothing and repeats the old length.
 */
#include "app/balance/NoviceAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/flow/states/GameState.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/game/TensionCalculator.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace Swishfall::App::Balance {

namespace {

// Also the divisor on the short side, so one correction multiplies the length by 0.8 to 1.25.
constexpr float MAX_STEP = 1.25F;
constexpr float NOISE = 0.1F;
// Shorter drags hardly read as a direction.
constexpr float MIN_DRAG = 30.0F;
// Distances below this (metres) count as none.
constexpr float NEAR = 0.05F;
// A ball that moves less than this (metres a frame) for this many frames has come to rest; one that
// keeps rolling is given up on after five seconds.
constexpr float STILL_STEP = 0.01F;
constexpr int STILL_FRAMES = 10;
constexpr int MAX_FLIGHT_FRAMES = 300;

}  // namespace

// With the hoop 4 m away and the ball down at 5 m, the factor is sqrt(4 / 5), about 0.89, and a
// drag of 200 becomes about 179. A ball that came down at the thrower's feet or behind has no
// usable ratio and takes the full step up. Without a crossing, a flight that stayed below the ring
// is corrected by height, and one that reached it keeps its length.
float CorrectedDragLength(float length, const NoviceMiss& miss, float minimum, float maximum) {
    float factor = 1.0F;
    const float hoop = std::max(NEAR, std::abs(miss.HoopDistance));
    if (miss.CrossingDistance) {
        factor = *miss.CrossingDistance > NEAR ? std::sqrt(hoop / *miss.CrossingDistance) : MAX_STEP;
    } else if (miss.ApexHeight < miss.HoopHeight) {
        factor = std::sqrt(std::max(NEAR, miss.HoopHeight) / std::max(NEAR, miss.ApexHeight));
    }
    factor = std::clamp(factor, 1.0F / MAX_STEP, MAX_STEP);
    // The inner max keeps the bounds in order, since std::clamp is undefined when the lower one
    // exceeds the upper.
    return std::clamp(length * factor, minimum, std::max(minimum, maximum));
}

NoviceAim::NoviceAim(std::uint32_t seed) : _random(seed) {}

std::optional<Platform::Vector2> NoviceAim::Drag(const Platform::InputState& input, GameSession& session) {
    Core::Basketball::Player* player = session.PlayingPlayer();
    Core::Basketball::Hoop* hoop = session.PlayingHoop();
    if (player == nullptr || hoop == nullptr) {
        return std::nullopt;
    }
    using Core::Game::TensionCalculator;
    const Services::GameConfig& config = session.Root().GameConfig();
    const float sensitivity = config.PlayerInputSensitivity() > 0.0F ? config.PlayerInputSensitivity() : 1.0F;
    const float fullTension = TensionCalculator::TENSION_RANGE / sensitivity;
    if (_length <= 0.0F) {
        _length = 0.5F * fullTension;
    } else if (_flight && _flight->Launched) {
        NoviceMiss miss;
        // Mirrors the court for a hoop on the left, so that distances towards it count as positive
        // on either side.
        const float side = _flight->Hoop.x >= _flight->From.x ? 1.0F : -1.0F;
        miss.HoopDistance = (_flight->Hoop.x - _flight->From.x) * side;
        miss.CrossingDistance = _flight->Crossing;
        miss.ApexHeight = _flight->Apex - _flight->From.y;
        miss.HoopHeight = _flight->Hoop.y - _flight->From.y;
        _length = CorrectedDragLength(_length, miss, MIN_DRAG, fullTension);
    }

    const Platform::Vector3 from = player->ThrowPosition();
    const Platform::Vector3 ring = hoop->Center();
    const float dx = ring.x - from.x;
    const float towardsHoop = std::atan2(ring.y - from.y, std::abs(dx));
    // A hoop seen 30 degrees up gives a drag at 60. The angle is taken as if the hoop were on the
    // right; `side` turns it back below.
    const float elevation = 0.5F * (towardsHoop + 0.5F * std::numbers::pi_v<float>);
    const float side = dx >= 0.0F ? 1.0F : -1.0F;
    // The noise stays out of _length, so the next correction starts from the intended drag.
    const float length = _length * _random.Range(1.0F - NOISE, 1.0F + NOISE);
    _flight = Flight{};
    _flight->From = from;
    _flight->Hoop = ring;
    _flight->Last = from;
    _flight->Apex = from.y;

    const float sx = static_cast<float>(input.ScreenWidth()) / TensionCalculator::REFERENCE_WIDTH;
    const float sy = static_cast<float>(input.ScreenHeight()) / TensionCalculator::REFERENCE_HEIGHT;
    return Platform::Vector2{side * std::cos(elevation) * length * sx, std::sin(elevation) * length * sy};
}

void NoviceAim::Observe(GameSession& session) {
    Core::Basketball::Player* player = session.PlayingPlayer();
    if (!_flight || player == nullptr) {
        return;
    }
    Flight& flight = *_flight;
    if (player->IsBallTaked()) {
        flight.Held = true;
        return;
    }
    const Platform::Vector3 p = player->Ball().GetTransform().Position();
    if (!flight.Held) {
        return;
    }
    // The first free frame just sets the starting point; a step measured from the throw position
    // would not be the ball's own.
    if (!flight.Launched) {
        flight.Launched = true;
        flight.Last = p;
        return;
    }
    ++flight.FramesInFlight;
    const Platform::Vector3 step = p - flight.Last;
    flight.StillFrames = step.Magnitude() < STILL_STEP ? flight.StillFrames + 1 : 0;
    flight.Apex = std::max(flight.Apex, p.y);
    const float ring = flight.Hoop.y;
    // Counts the first way down through the ring's height, so later bounces change nothing. From
    // 3.1 to 2.9 past a ring at 3.0, t is 0.5 and x lies midway.
    if (!flight.Crossing && flight.Last.y > ring && p.y <= ring) {
        const float t = (flight.Last.y - ring) / (flight.Last.y - p.y);
        const float x = flight.Last.x + t * (p.x - flight.Last.x);
        flight.Crossing = (x - flight.From.x) * (flight.Hoop.x >= flight.From.x ? 1.0F : -1.0F);
    }
    flight.Last = p;
}

bool NoviceAim::ReadyToThrow(GameSession& /*session*/) {
    // A throw that never left the hand must not block the next one, as its counters would stay at
    // zero.
    if (!_flight || !_flight->Launched) {
        return true;
    }
    return _flight->StillFrames >= STILL_FRAMES || _flight->FramesInFlight >= MAX_FLIGHT_FRAMES;
}

}  // namespace Swishfall::App::Balance

#include "app/balance/SkilledAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Swishfall::App::Balance {

namespace {

// Headless frames are a sixtieth of a real second each.
constexpr float FRAMES_PER_SECOND = 60.0F;
// As long as the built-in player watches a ball up at the ring before fetching it anyway.
constexpr int MAX_WATCH_FRAMES = 120;

float Normal(Platform::RandomGenerator& random) {
    // Box-Muller; the first draw kept off zero so that its logarithm stays finite.
    const float u = std::max(1e-7F, random.Value());
    const float v = random.Value();
    return std::sqrt(-2.0F * std::log(u)) * std::cos(2.0F * std::numbers::pi_v<float> * v);
}

}  // namespace

HandError DrawHandError(Platform::RandomGenerator& random, const SkilledHand& hand) {
    HandError error;
    error.LengthFactor = std::max(0.5F, 1.0F + hand.LengthSpread * Normal(random));
    error.Degrees = hand.AngleSpreadDegrees * Normal(random);
    return error;
}

Platform::Vector2 StrayDrag(Platform::Vector2 ideal, float lengthFactor, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0F;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {lengthFactor * (c * ideal.x - s * ideal.y), lengthFactor * (s * ideal.x + c * ideal.y)};
}

SkilledAim::SkilledAim(std::uint32_t seed, SkilledHand hand) : _random(seed), _hand(hand) {}

int SkilledAim::Frames(float minSeconds, float maxSeconds) {
    return static_cast<int>(std::lround(_random.Range(minSeconds, maxSeconds) * FRAMES_PER_SECOND));
}

std::optional<Platform::Vector2> SkilledAim::Drag(const Platform::InputState& input, GameSession& session) {
    const std::optional<Platform::Vector2> ideal = AimDragAt(input, session, AimTarget::Hoop);
    if (!ideal) {
        return std::nullopt;
    }
    const HandError error = DrawHandError(_random, _hand);
    return StrayDrag(*ideal, error.LengthFactor, error.Degrees);
}

bool SkilledAim::ReadyToThrow(GameSession& session) {
    // A player watches a ball that may still drop in, then reacts to what it did.
    if (!_react && _watched < MAX_WATCH_FRAMES && PlayerBallStillInPlay(session)) {
        ++_watched;
        return false;
    }
    if (!_react) {
        _react = Frames(_hand.MinReactSeconds, _hand.MaxReactSeconds);
    }
    if (*_react > 0) {
        --*_react;
        return false;
    }
    _react.reset();
    _watched = 0;
    return true;
}

int SkilledAim::AimFrames() {
    return Frames(_hand.MinAimSeconds, _hand.MaxAimSeconds);
}

}  // namespace Swishfall::App::Balance

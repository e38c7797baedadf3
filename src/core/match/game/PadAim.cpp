/*
 * Keeps an aim as an angle and a tension, moved by the pad's stick or buttons, and converts it to
 * a drag vector. The first input that wants an aim starts it from the defaults, and it then holds
 * until Reset.
 */
#include "core/match/game/PadAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/match/game/TensionCalculator.h"

namespace Swishfall::Core::Game {

namespace {
constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0F;
}  // namespace

// Drag divides by the sensitivity, so zero or less is replaced by 1.
PadAim::PadAim(float sensitivity) : _sensitivity(sensitivity > 0.0F ? sensitivity : 1.0F) {}

bool PadAim::WantsAim(const Platform::PadState& pad) {
    return pad.Left || pad.Right || pad.Up || pad.Down || pad.Stick.Magnitude() > DEAD_ZONE;
}

void PadAim::Begin() {
    if (!_aiming) {
        _aiming = true;
        _degrees = START_DEGREES;
        _tension = START_TENSION;
    }
}

void PadAim::Update(const Platform::PadState& pad, float seconds) {
    if (!WantsAim(pad)) {
        return;
    }
    Begin();
    const float stick = pad.Stick.Magnitude();
    if (stick > DEAD_ZONE) {
        // The stick says where, and how hard, at once; back inside the dead zone it leaves the aim as it was.
        _degrees = std::atan2(pad.Stick.y, pad.Stick.x) / RADIANS_PER_DEGREE;
        // Rescaled so that tension climbs from the dead zone's edge without a jump beyond
        // MIN_TENSION; a stick longer than 1 counts as 1.
        _tension = std::clamp((std::min(stick, 1.0F) - DEAD_ZONE) / (1.0F - DEAD_ZONE), MIN_TENSION, 1.0F);
        return;
    }
    const float dt = std::max(0.0F, seconds);
    const float turn = (pad.Left ? 1.0F : 0.0F) - (pad.Right ? 1.0F : 0.0F);
    const float pull = (pad.Up ? 1.0F : 0.0F) - (pad.Down ? 1.0F : 0.0F);
    // Left turns towards 180, right towards 0, and both together cancel out; the stick's angle has
    // no such limits.
    _degrees = std::clamp(_degrees + turn * TURN_DEGREES_PER_SECOND * dt, 0.0F, 180.0F);
    _tension = std::clamp(_tension + pull * TENSION_PER_SECOND * dt, MIN_TENSION, 1.0F);
}

void PadAim::Reset() {
    _aiming = false;
    _degrees = START_DEGREES;
    _tension = START_TENSION;
}

Platform::Vector2 PadAim::Drag() const {
    // A higher sensitivity needs a shorter drag: tension 0.5 at sensitivity 2 gives a quarter of
    // TENSION_RANGE.
    const float length = _tension * TensionCalculator::TENSION_RANGE / _sensitivity;
    const float radians = _degrees * RADIANS_PER_DEGREE;
    return {std::cos(radians) * length, std::sin(radians) * length};
}

}  // namespace Swishfall::Core::Game

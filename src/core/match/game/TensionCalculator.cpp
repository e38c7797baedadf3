/*
 * Maps the length of the input's present drag to a tension, applying the sensitivity before the
 * clamp.
 */
#include "core/match/game/TensionCalculator.h"

#include "core/match/game/PlayerInput.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/Input.h"

namespace Swishfall::Core::Game {

TensionCalculator::TensionCalculator(const PlayerInput& input, const Services::GameConfig& gameConfig)
    : _scaleY(static_cast<float>(Platform::Screen::Height()) / REFERENCE_HEIGHT),
      _scaleX(static_cast<float>(Platform::Screen::Width()) / REFERENCE_WIDTH),
      _tensionRange(TENSION_RANGE),
      _input(input),
      _gameConfig(gameConfig) {}

// On a 540 x 960 screen both scales are 0.5, so (100, 200) becomes (200, 400).
Platform::Vector2 TensionCalculator::GetPointInRefResolution(Platform::Vector2 screenPoint) const {
    return {screenPoint.x / _scaleX, screenPoint.y / _scaleY};
}

// At sensitivity 1, a drag of 200 reference pixels gives 0.5, and one of 500 gives 1.25, clamped
// to 1.
float TensionCalculator::Calculate() const {
    const Platform::Vector2 a = GetPointInRefResolution(_input.Position());
    const Platform::Vector2 b = GetPointInRefResolution(_input.Origin());
    const float tension = (a - b).Magnitude() / _tensionRange * _gameConfig.PlayerInputSensitivity();
    return Platform::Mathf::Clamp01(tension);
}

}  // namespace Swishfall::Core::Game

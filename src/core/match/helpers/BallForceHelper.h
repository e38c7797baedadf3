#pragma once

#include "core/match/game/TensionCalculator.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Services {
class GameConfig;
}

namespace Swishfall::Core::Game {
class PlayerInput;
}

namespace Swishfall::Helpers {

// The throw force of the current drag, for code that throws without a player controller (the tutorial).
class BallForceHelper {
public:
    // Both must outlive the helper.
    BallForceHelper(const Core::Game::PlayerInput& input, const Services::GameConfig& gameConfig);

    // direction x (base + tension x additive), with the tension of the drag at the moment of the call.
    Platform::Vector2 GetThrowForce(Platform::Vector2 direction) const;

private:
    const Core::Game::PlayerInput& _input;
    Core::Game::TensionCalculator _tensionCalculator;
    const Services::GameConfig& _gameConfig;
};

}  // namespace Swishfall::Helpers

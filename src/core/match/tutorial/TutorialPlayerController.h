#pragma once

#include <vector>

#include "core/match/game/TensionCalculator.h"
#include "devutilities/Event.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Services {
class GameConfig;
}

namespace Swishfall::Core::Basketball {
class Player;
}

namespace Swishfall::Core::Game {
class PlayerInput;
}

namespace Swishfall::Core::Tutorial {

// The free phase's drag-to-throw: the normal controls with slow motion while aiming, no opponent. Any
// number of throws; a press while the ball is away teleports the unit to it.
class TutorialPlayerController {
public:
    // Subscribes to the input at once. Everything must outlive the controller.
    TutorialPlayerController(Basketball::Player& player, Game::PlayerInput& input,
                             const Services::GameConfig& gameConfig);
    ~TutorialPlayerController();
    TutorialPlayerController(const TutorialPlayerController&) = delete;
    TutorialPlayerController& operator=(const TutorialPlayerController&) = delete;

    // Unsubscribes; a drag under way leaves slow motion.
    void Dispose();

    // direction x (base + additive x tension), in the play plane.
    Platform::Vector3 GetThrowForce(Platform::Vector2 direction, float tension) const;

private:
    void OnTouchDown();
    void OnDirectionChange(Platform::Vector2 direction);
    void OnTouchUp();

    Basketball::Player& _player;
    Game::PlayerInput& _input;
    const Services::GameConfig& _gameConfig;
    Game::TensionCalculator _tension;
    Platform::Vector2 _aimDirection;
    bool _aiming = false;
    std::vector<DevUtilities::ScopedSubscription> _subscriptions;
};

}  // namespace Swishfall::Core::Tutorial

#pragma once

#include <vector>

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
class TensionCalculator;

// The bonus level's drag-to-throw: no slow motion, no confusion, no boosters. The player it drives throws a
// fresh ball on every release (the bonus-level player overrides its throw), so release never checks whether
// a ball is held.
class BonusLevelPlayerController {
public:
    // Everything must outlive the controller; the input stays the caller's to dispose.
    BonusLevelPlayerController(const Services::GameConfig& gameConfig, Basketball::Player& player,
                               PlayerInput& input, TensionCalculator& tensionCalculator);
    ~BonusLevelPlayerController();
    BonusLevelPlayerController(const BonusLevelPlayerController&) = delete;
    BonusLevelPlayerController& operator=(const BonusLevelPlayerController&) = delete;

    void OnStartGame();
    void Dispose();

    // The unit vector of the direction (zero for a direction of length 1e-5 or less) times the strength.
    Platform::Vector3 GetThrowForce(Platform::Vector2 direction, float tension) const;

private:
    void OnTouchDown();
    void OnAimDirectionChange(Platform::Vector2 direction);
    void OnTouchUp();
    void Unsubscribe();

    Basketball::Player& _player;
    PlayerInput& _input;
    TensionCalculator& _tension;
    Platform::Vector2 _aimDirection;
    const Services::GameConfig& _gameConfig;
    std::vector<DevUtilities::ScopedSubscription> _subscriptions;
};

}  // namespace Swishfall::Core::Game

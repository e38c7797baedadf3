#pragma once

#include <optional>
#include <vector>

#include "devutilities/ComponentSubscription.h"
#include "devutilities/Event.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "meta/offers/OfferType.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"

namespace Platform {
class VirtualCamera;
}

namespace Swishfall::Services {
class GameConfig;
}

namespace Swishfall::Core::Offers {
class OffersContainer;
}

namespace Swishfall::Core::Basketball {
class Player;
}

namespace Swishfall::Core::Game {

class PlayerInput;
class TensionCalculator;

// Binds the drag to the match's player: touch-down takes the ball (teleporting to it if needed) and slows
// time, the drag aims, letting go throws with force = direction x (base + additive x tension) from the point
// and with the force of the last aim shown (arrow and preview), so the ball flies as previewed. A hit locks
// the player out for ConfusionDuration seconds; the Ghost and Armor boosters change the player's look and
// physics while they are on.
class PlayerController {
public:
    // Hides the aim arrow. Everything must outlive the controller.
    PlayerController(Platform::VirtualCamera& virtualCamera, const Services::GameConfig& gameConfig,
                     Offers::OffersContainer& offers, Basketball::Player& player, PlayerInput& input,
                     TensionCalculator& tensionCalculator,
                     DevUtilities::Services::ICoroutineRunner& coroutineRunner);
    ~PlayerController();
    PlayerController(const PlayerController&) = delete;
    PlayerController& operator=(const PlayerController&) = delete;

    void OnStartGame();
    // Ends the level for the player: the input stops, slow motion ends and the player lets go of its tasks.
    void Dispose();

    // Not normalised again: the direction arrives normalised from the input.
    Platform::Vector3 GetThrowForce(Platform::Vector2 direction, float tension) const;

    bool IsConfused() const { return _isConfused; }
    Platform::Vector2 AimDirection() const { return _aimDirection; }

private:
    void OnTouchDown();
    void OnAimDirectionChange(Platform::Vector2 direction);
    void OnTouchUp();
    void Aim(Platform::Vector2 direction);
    void OnPlayerConfused();
    void OnOfferEnable(Offers::OfferType type);
    void OnOfferDisable(Offers::OfferType type);
    Platform::Routine Confusion();
    void Unsubscribe();

    Offers::OffersContainer& _offers;
    Basketball::Player& _player;
    PlayerInput& _input;
    TensionCalculator& _tension;
    Platform::Vector2 _aimDirection;
    struct ShownThrow {
        Platform::Vector3 From;
        Platform::Vector3 Force;
    };
    // The last aim shown during this drag; none before the drag's first aim.
    std::optional<ShownThrow> _shownThrow;
    Platform::VirtualCamera& _virtualCamera;
    const Services::GameConfig& _gameConfig;
    DevUtilities::Services::ICoroutineRunner& _coroutineRunner;
    Platform::RoutineHandle _confusionCoroutine;
    bool _isConfused = false;
    bool _isDisposed = false;

    // The unit's event goes with its scene, which may go first; the offers and the input outlive this.
    DevUtilities::ComponentSubscription _confused;
    std::vector<DevUtilities::ScopedSubscription> _subscriptions;
};

}  // namespace Swishfall::Core::Game

#pragma once

#include "core/match/tutorial/StatePayload.h"
#include "devutilities/Event.h"

namespace Swishfall::Core::Basketball {
class Player;
}

namespace Swishfall::Core::Game {
class DirectionPointer;
class PlayerInput;
class TensionCalculator;
}  // namespace Swishfall::Core::Game

namespace Swishfall::Helpers {
class BallForceHelper;
}

namespace Swishfall::Core::Tutorial {

class HintPanel;
class PositionMarker;
class TutorialPointer;

// The player drags; the pointer shows the wanted direction, from the ball in hand to the target. Once the
// drag is long enough and close enough to that direction the aim is accepted, before the release, and the
// throw will go exactly at the target.
class AimingState final : public TutorialSubState {
public:
    static constexpr float TARGET_TENSION = 0.7F;
    static constexpr float MAX_DIRECTION_ANGLE = 5.0F;

    // Everything must outlive the state.
    AimingState(DevUtilities::FSM::IStateMachine* stateMachine, Game::PlayerInput& input,
                Basketball::Player& player, Game::TensionCalculator& tensionCalculator,
                TutorialPointer& tutorialPointer, Game::DirectionPointer& directionPointer,
                Helpers::BallForceHelper& ballForceHelper, PositionMarker& marker, HintPanel& text);
    ~AimingState() override;
    AimingState(const AimingState&) = delete;
    AimingState& operator=(const AimingState&) = delete;

    void Enter(StatePayload payload) override;
    void Exit() override;

    // Whether an aim along `current` with `tension` is accepted for the wanted direction `wanted`. The
    // angle between them counts as 0 when either has no length.
    static bool IsAccepted(Platform::Vector2 current, Platform::Vector2 wanted, float tension);
    // The unsigned angle in degrees; 0 when the product of the squared lengths is below 1e-15.
    static double AngleBetween(Platform::Vector2 from, Platform::Vector2 to);

    Platform::Vector2 TutorialDirection() const { return _tutorialDirection; }

private:
    void OnDirectionChange(Platform::Vector2 direction);
    void UpdateTutorialDirection();
    void CheckAim(Platform::Vector2 current, float tension);

    StatePayload _payload;
    Game::PlayerInput& _input;
    Basketball::Player& _player;
    Game::TensionCalculator& _tensionCalculator;
    TutorialPointer& _tutorialPointer;
    Game::DirectionPointer& _directionPointer;
    Helpers::BallForceHelper& _forceHelper;
    Platform::Vector2 _tutorialDirection;
    PositionMarker& _marker;
    HintPanel& _text;
    DevUtilities::ScopedSubscription _directionChange;
};

}  // namespace Swishfall::Core::Tutorial

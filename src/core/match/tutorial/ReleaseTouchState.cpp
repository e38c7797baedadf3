/*
 * Waits for the touch to end, then throws the ball with the force carried in the payload. Enter
 * stores the payload and subscribes; OnRelease clears the aiming visuals, throws, and hands the
 * same payload on to FreeFlyBallState. Leaving by any other route drops the subscription in Exit.
 */
#include "core/match/tutorial/ReleaseTouchState.h"

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Player.h"
#include "core/match/game/DirectionPointer.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/tutorial/FreeFlyBallState.h"
#include "core/match/tutorial/HintPanel.h"
#include "core/match/tutorial/PositionMarker.h"
#include "core/match/tutorial/TutorialPointer.h"
#include "core/match/tutorial/TutorialTexts.h"
#include "platform/engine/GameObject.h"

namespace Swishfall::Core::Tutorial {

ReleaseTouchState::ReleaseTouchState(DevUtilities::FSM::IStateMachine* stateMachine, Game::PlayerInput& input,
                                     Game::DirectionPointer& directionPointer,
                                     TutorialPointer& tutorialPointer, Basketball::Player& player,
                                     PositionMarker& marker, HintPanel& text)
    : TutorialSubState(stateMachine),
      _input(input),
      _directionPointer(directionPointer),
      _tutorialPointer(tutorialPointer),
      _player(player),
      _marker(marker),
      _text(text) {}

ReleaseTouchState::~ReleaseTouchState() = default;

void ReleaseTouchState::Enter(StatePayload payload) {
    TutorialSubState::Enter(payload);
    _payload = payload;
    // Subscribed after the payload is stored, because OnRelease reads the force from it.
    _release = _input.OnTouchUp.SubscribeScoped([this] { OnRelease(); });
    _text.Show(TutorialTexts::RELEASE_TO_SHOOT);
}

void ReleaseTouchState::Exit() {
    _release.Reset();
    TutorialSubState::Exit();
}

void ReleaseTouchState::OnRelease() {
    // One release gives one throw. Resetting inside the raise is fine: the event walks its own
    // snapshot, which keeps the running handler alive.
    _release.Reset();
    _marker.SetActive(false);
    _directionPointer.Owner().SetActive(false);
    _tutorialPointer.SetActive(false);
    // Undoes the kinematic hold that ReloadState put on the ball, before the throw applies its
    // force.
    _player.Ball().SetKinematic(false);
    _player.ThrowBall({_payload.Force.x, _payload.Force.y, 0.0F});
    _player.OnStopAiming();
    _text.Hide();
    _stateMachine->ChangeState<FreeFlyBallState, StatePayload>(_payload);
}

}  // namespace Swishfall::Core::Tutorial

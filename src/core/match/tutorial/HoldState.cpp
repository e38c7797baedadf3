/*
 * Waits for a press, puts the ball in the player's hand if needed and passes the target on to
 * AimingState.
 */
#include "core/match/tutorial/HoldState.h"

#include "core/match/basketball/Player.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/tutorial/AimingState.h"
#include "core/match/tutorial/HintPanel.h"
#include "core/match/tutorial/TutorialTexts.h"

namespace Swishfall::Core::Tutorial {

HoldState::HoldState(DevUtilities::FSM::IStateMachine* stateMachine, Game::PlayerInput& input,
                     Basketball::Player& player, HintPanel& text)
    : TutorialSubState(stateMachine), _input(input), _player(player), _text(text) {}

HoldState::~HoldState() = default;

void HoldState::Enter(StatePayload payload) {
    TutorialSubState::Enter(payload);
    _payload = payload;
    _press = _input.OnTouchDown.SubscribeScoped([this] { OnPress(); });
    // The first entry asks for a drag; once a press has come, later entries ask for a tap.
    _text.Show(_isFirstTap ? TutorialTexts::DRAG_TO_AIM : TutorialTexts::TAP_TO_TELEPORT);
}

void HoldState::Exit() {
    // Left some other way than by a press (the tutorial's teardown): no press may arrive later.
    _press.Reset();
    TutorialSubState::Exit();
}

void HoldState::OnPress() {
    // Dropped first, so one entry reacts to one press.
    _press.Reset();
    if (!_player.IsBallTaked()) {
        _player.TakeBall();
        _player.OnStartAiming();
    }
    // Hidden before the change of state, because AimingState::Enter shows its own hint on the same
    // panel.
    _text.Hide();
    _isFirstTap = false;
    _stateMachine->ChangeState<AimingState, StatePayload>(_payload);
}

}  // namespace Swishfall::Core::Tutorial

/*
 * Advances through the target points, one per entry, and passes each to HoldState with the ball
 * stopped.
 */
#include "core/match/tutorial/ReloadState.h"

#include <utility>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Player.h"
#include "core/match/tutorial/HoldState.h"

namespace Swishfall::Core::Tutorial {

ReloadState::ReloadState(DevUtilities::FSM::IStateMachine* stateMachine, Basketball::Player& player,
                         std::vector<Platform::Vector2> positions, HintPanel& text)
    : TutorialSubState(stateMachine), _positions(std::move(positions)), _player(player), _text(text) {}

void ReloadState::Enter(StatePayload payload) {
    TutorialSubState::Enter(payload);
    // Advancing comes first because the index starts at -1: with three points, entries one to
    // three use 0, 1 and 2, and the fourth exits. An empty list exits at once.
    ++_positionIndex;
    if (_positionIndex >= static_cast<int>(_positions.size())) {
        _stateMachine->Exit();
        return;
    }
    Basketball::Ball& ball = _player.Ball();
    ball.SetKinematic(true);
    ball.ResetVelocity();
    _position = _positions[static_cast<std::size_t>(_positionIndex)];
    _stateMachine->ChangeState<HoldState, StatePayload>(StatePayload{{}, _position});
}

}  // namespace Swishfall::Core::Tutorial

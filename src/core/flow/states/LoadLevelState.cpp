/*
 * Requests the duel state from within its own Enter, handing it payload 0.
 */
#include "core/flow/states/LoadLevelState.h"

#include "core/flow/states/GameState.h"

namespace Swishfall::GameStates {

void LoadLevelState::Enter(int payload) {
    StateBase::Enter(payload);
    _stateMachine->ChangeState<GameState, int>(0);
}

}  // namespace Swishfall::GameStates

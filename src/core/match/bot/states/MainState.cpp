/*
 * Passes control straight to the throw state, adding no wait of its own.
 */
#include "core/match/bot/states/MainState.h"

#include "core/match/bot/states/ThrowState.h"

namespace Swishfall::Core::BotLogic::States {

void MainState::Enter(int /*payload*/) {
    StateMachine().ChangeState<ThrowState>(0);
}

}  // namespace Swishfall::Core::BotLogic::States

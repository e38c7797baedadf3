/*
 * Holds the bot through one delayed action on the runner, then moves on to the decision or, during
 * a pause, enters itself again.
 */
#include "core/match/bot/states/IdleState.h"

#include <algorithm>
#include <utility>

#include "core/match/Pause.h"
#include "core/match/bot/states/MainState.h"

namespace Swishfall::Core::BotLogic::States {

void IdleState::Enter(float duration) {
    _coroutine = Context().CoroutineRunner->DelayedAction(std::max(duration, 0.0F), [this] { OnElapsed(); });
}

void IdleState::Exit() {
    if (_coroutine.IsValid()) {
        // The exchange empties the handle before the stop, so another Exit finds nothing to
        // cancel.
        Context().CoroutineRunner->StopCoroutine(std::exchange(_coroutine, {}));
    }
}

void IdleState::OnElapsed() {
    if (Pause::IsEnabled()) {
        StateMachine().ChangeState<IdleState>(1.0F);
    } else {
        StateMachine().ChangeState<MainState>(0);
    }
}

}  // namespace Swishfall::Core::BotLogic::States

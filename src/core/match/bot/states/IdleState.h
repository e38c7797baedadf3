#pragma once

#include "core/match/bot/BotStateBase.h"
#include "platform/engine/Routine.h"

namespace Swishfall::Core::BotLogic::States {

// Waits the payload's seconds of game time (a negative wait counts as 0), then decides, unless the game is
// paused at that moment, in which case it waits one more second.
class IdleState final : public BotStateBase<float> {
public:
    IdleState(DevUtilities::FSM::IStateMachine& stateMachine, BotContext& context)
        : BotStateBase(stateMachine, context) {}

    void Enter(float duration) override;
    // Cancels the pending wait.
    void Exit() override;

private:
    void OnElapsed();

    Platform::RoutineHandle _coroutine;
};

}  // namespace Swishfall::Core::BotLogic::States

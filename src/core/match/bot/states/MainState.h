#pragma once

#include "core/match/bot/BotStateBase.h"

namespace Swishfall::Core::BotLogic::States {

// The decision point: it always goes straight on to throw.
class MainState final : public BotStateBase<int> {
public:
    MainState(DevUtilities::FSM::IStateMachine& stateMachine, BotContext& context)
        : BotStateBase(stateMachine, context) {}

    void Enter(int payload) override;
};

}  // namespace Swishfall::Core::BotLogic::States

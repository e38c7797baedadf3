#pragma once

#include "core/match/bot/BotContext.h"
#include "devutilities/fsm/IExitableState.h"
#include "devutilities/fsm/IPayloadedState.h"
#include "devutilities/fsm/IStateMachine.h"

namespace Swishfall::Core::BotLogic {

// A state of the bot's brain. Enter and Exit do nothing unless a state says otherwise.
template <typename TPayload>
class BotStateBase : public DevUtilities::FSM::IExitableState,
                     public DevUtilities::FSM::IPayloadedState<TPayload> {
public:
    void Enter(TPayload /*payload*/) override {}
    void Exit() override {}

protected:
    // Both must outlive the state.
    BotStateBase(DevUtilities::FSM::IStateMachine& stateMachine, BotContext& context)
        : _stateMachine(stateMachine), _context(context) {}

    DevUtilities::FSM::IStateMachine& StateMachine() const { return _stateMachine; }
    BotContext& Context() const { return _context; }

private:
    DevUtilities::FSM::IStateMachine& _stateMachine;
    BotContext& _context;
};

}  // namespace Swishfall::Core::BotLogic

#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "devutilities/fsm/IExitableState.h"
#include "devutilities/fsm/IPayloadedState.h"
#include "devutilities/fsm/IStateMachine.h"
#include "devutilities/fsm/TypeName.h"
#include "platform/engine/Log.h"

namespace DevUtilities::FSM {

// The base of the game states and of the tutorial and bot sub-states. Enter and Exit only log, with the
// run-time type's short name; an override that does not call them does not log.
template <typename TPayload>
class StateBase : public IExitableState, public IPayloadedState<TPayload> {
public:
    // std::invalid_argument for a null machine.
    explicit StateBase(IStateMachine* stateMachine) : _stateMachine(stateMachine) {
        if (stateMachine == nullptr) {
            throw std::invalid_argument("stateMachine must not be null");
        }
    }

    void Enter(TPayload /*payload*/) override {
        Platform::Log::Debug("Enter " + ShortTypeName(typeid(*this)) + " state");
    }

    void Exit() override { Platform::Log::Debug("Exit " + ShortTypeName(typeid(*this)) + " state"); }

protected:
    // Never null. Derived states change state through it.
    IStateMachine* _stateMachine;
};

}  // namespace DevUtilities::FSM

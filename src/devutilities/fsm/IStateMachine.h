#pragma once

#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/fsm/IEnterableState.h"
#include "devutilities/fsm/IExitableState.h"
#include "devutilities/fsm/IPayloadedState.h"

namespace DevUtilities::FSM {

// What a state sees of its machine: it can change state and exit, not register states.
class IStateMachine : public IDisposable {
public:
    virtual EventToken SubscribeOnExit(std::function<void()> handler) = 0;
    // An unknown token does nothing.
    virtual void UnsubscribeOnExit(EventToken token) = 0;

    // Exits the current state, makes TState current and calls its Enter() if it is an IEnterableState.
    // std::logic_error "<type> is not registered!" leaves the current state current and entered.
    template <typename TState>
    void ChangeState() {
        static_assert(std::is_base_of_v<IExitableState, TState>, "a state is an IExitableState");
        IExitableState& state = ChangeStateAndNotEnter(typeid(TState));
        if (auto* enterable = dynamic_cast<IEnterableState*>(&state)) {
            enterable->Enter();
        }
    }

    // As ChangeState<TState>(), but enters only a state that is an IPayloadedState of exactly TPayload; any
    // other state becomes current without being entered.
    template <typename TState, typename TPayload>
    void ChangeState(TPayload payload) {
        static_assert(std::is_base_of_v<IExitableState, TState>, "a state is an IExitableState");
        IExitableState& state = ChangeStateAndNotEnter(typeid(TState));
        if (auto* enterable = dynamic_cast<IPayloadedState<TPayload>*>(&state)) {
            enterable->Enter(std::move(payload));
        }
    }

    // Exits the current state, if any, then raises OnExit.
    virtual void Exit() = 0;

protected:
    // Looks the state up (throwing before any change if it is missing), exits the current state and makes
    // the found one current. Returns the new current state.
    virtual IExitableState& ChangeStateAndNotEnter(const std::type_info& stateType) = 0;
};

}  // namespace DevUtilities::FSM

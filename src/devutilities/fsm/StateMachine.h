#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "devutilities/Event.h"
#include "devutilities/fsm/IExitableState.h"
#include "devutilities/fsm/IStateMachine.h"
#include "devutilities/fsm/TypeName.h"

namespace DevUtilities::FSM {

// A registry of states keyed by type, with at most one current state. The machine owns its states: they
// are built with a pointer to it and live as long as it does. It has no tick; states that need per-frame
// work register it with the task runner themselves. Main thread only, apart from OnExit's handler list.
class StateMachine final : public IStateMachine {
public:
    Event<> OnExit;

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Registers `state` under TState, the static type argument, not the object's run-time type.
    // std::invalid_argument for a null state or a type registered before.
    template <typename TState>
    void RegisterState(std::unique_ptr<TState> state) {
        static_assert(std::is_base_of_v<IExitableState, TState>, "a state is an IExitableState");
        if (!state) {
            throw std::invalid_argument("Cannot register a null state as " + FullTypeName(typeid(TState)));
        }
        const auto [entry, added] =
            _registeredStates.try_emplace(std::type_index(typeid(TState)), std::unique_ptr<IExitableState>());
        if (!added) {
            throw std::invalid_argument(FullTypeName(typeid(TState)) + " is already registered!");
        }
        entry->second = std::move(state);
    }

    EventToken SubscribeOnExit(std::function<void()> handler) override;
    void UnsubscribeOnExit(EventToken token) override;

    // Exits the current state, if any, then raises OnExit. Afterwards no state is current, so a later change
    // does not exit that state a second time.
    void Exit() override;

    // Exits the current state, if any, then disposes every registered state that is an IDisposable. The
    // states stay registered; the machine can still change state.
    void Dispose() override;

    // The state entered last, or null before the first change and after Exit.
    IExitableState* CurrentState() const { return _currentState; }

private:
    IExitableState& ChangeStateAndNotEnter(const std::type_info& stateType) override;

    std::unordered_map<std::type_index, std::unique_ptr<IExitableState>> _registeredStates;
    IExitableState* _currentState = nullptr;
};

}  // namespace DevUtilities::FSM

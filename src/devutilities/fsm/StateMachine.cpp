/*
 * Swaps the current state and ends the machine's run. A change exits the old state here, while
 * entering the new one is left to the ChangeState templates. Only Exit raises OnExit; changes and
 * Dispose do not.
 */
#include "devutilities/fsm/StateMachine.h"

#include "devutilities/IDisposable.h"

namespace DevUtilities::FSM {

EventToken StateMachine::SubscribeOnExit(std::function<void()> handler) {
    return OnExit.Subscribe(std::move(handler));
}

void StateMachine::UnsubscribeOnExit(EventToken token) {
    OnExit.Unsubscribe(token);
}

void StateMachine::Exit() {
    // Cleared before the call, so a state that calls the machine's Exit from its own Exit is not
    // exited twice.
    if (IExitableState* current = std::exchange(_currentState, nullptr)) {
        current->Exit();
    }
    OnExit.Invoke();
}

void StateMachine::Dispose() {
    if (IExitableState* current = std::exchange(_currentState, nullptr)) {
        current->Exit();
    }
    // The map is unordered, so states must not rely on the order of disposal.
    for (auto& [type, state] : _registeredStates) {
        if (auto* disposable = dynamic_cast<IDisposable*>(state.get())) {
            disposable->Dispose();
        }
    }
}

IExitableState& StateMachine::ChangeStateAndNotEnter(const std::type_info& stateType) {
    const auto found = _registeredStates.find(std::type_index(stateType));
    if (found == _registeredStates.end()) {
        throw std::logic_error(FullTypeName(stateType) + " is not registered!");
    }
    if (_currentState != nullptr) {
        _currentState->Exit();
    }
    // Changing to the type already current exits it and returns the same object.
    _currentState = found->second.get();
    return *_currentState;
}

}  // namespace DevUtilities::FSM

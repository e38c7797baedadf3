/*
 * Subscribes the optional listener at construction, then raises the event whenever the lifecycle
 * moment handed to Dispatch equals the configured method.
 */
#include "devutilities/components/BehaviourDispatcher.h"

#include <utility>

namespace DevUtilities::Components {

BehaviourDispatcher::BehaviourDispatcher(BehaviourDispatcherMethod method, std::function<void()> listener)
    : _method(method) {
    _event.Subscribe(std::move(listener));  // an empty listener is not registered
}

void BehaviourDispatcher::Dispatch(BehaviourDispatcherMethod moment) const {
    if (_method == moment) {
        _event.Invoke();
    }
}

}  // namespace DevUtilities::Components

#pragma once

#include <functional>

#include "devutilities/Event.h"

namespace DevUtilities::Reactivity {

// An observable value. The value is read through a virtual call rather than a field so that a persistent
// variable, whose only copy lives in the key/value store, can implement it.
template <typename T>
class IReadOnlyReactiveProperty {
public:
    // Receives the property that changed and its new value.
    using ValueChangedHandler = std::function<void(const IReadOnlyReactiveProperty<T>&, const T&)>;

    virtual ~IReadOnlyReactiveProperty() = default;

    virtual EventToken SubscribeValueChanged(ValueChangedHandler handler) = 0;
    // An unknown token does nothing.
    virtual void UnsubscribeValueChanged(EventToken token) = 0;
    virtual T Value() const = 0;

protected:
    IReadOnlyReactiveProperty() = default;
    IReadOnlyReactiveProperty(const IReadOnlyReactiveProperty&) = default;
    IReadOnlyReactiveProperty& operator=(const IReadOnlyReactiveProperty&) = default;
};

}  // namespace DevUtilities::Reactivity

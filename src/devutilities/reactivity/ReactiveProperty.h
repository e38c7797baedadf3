#pragma once

#include <utility>

#include "devutilities/Event.h"
#include "devutilities/reactivity/IReactiveProperty.h"
#include "devutilities/reactivity/ValueEquals.h"

namespace DevUtilities::Reactivity {

template <typename T>
class ReactiveProperty final : public IReactiveProperty<T> {
public:
    using typename IReadOnlyReactiveProperty<T>::ValueChangedHandler;

    Event<const IReadOnlyReactiveProperty<T>&, const T&> ValueChanged;

    explicit ReactiveProperty(T value) : _value(std::move(value)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    EventToken SubscribeValueChanged(ValueChangedHandler handler) override {
        return ValueChanged.Subscribe(std::move(handler));
    }
    void UnsubscribeValueChanged(EventToken token) override { ValueChanged.Unsubscribe(token); }

    T Value() const override { return _value; }

    void SetValue(const T& value) override {
        if (ValueEquals(_value, value)) {
            return;
        }
        _value = value;
        // Handlers get their own copy: one that writes the property again must not change the value that
        // the handlers after it receive for this write.
        const T newValue = _value;
        ValueChanged.Invoke(*this, newValue);
    }

private:
    T _value;
};

}  // namespace DevUtilities::Reactivity

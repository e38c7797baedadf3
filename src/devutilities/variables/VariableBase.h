#pragma once

#include <utility>

#include "devutilities/Event.h"
#include "devutilities/reactivity/IReactiveProperty.h"
#include "devutilities/reactivity/ValueEquals.h"
#include "devutilities/variables/ScriptableVariableBase.h"

namespace DevUtilities::ScriptableVariables {

// An observable value whose only copy is its store entry: every read is a store lookup, and a write that
// changes the value is stored before any handler runs, so a handler that fails leaves the store written.
// The raw store access is LoadValue/StoreValue (Value/SetValue are the observable property's).
template <typename T>
class VariableBase : public ScriptableVariableBase, public Reactivity::IReactiveProperty<T> {
public:
    using typename Reactivity::IReadOnlyReactiveProperty<T>::ValueChangedHandler;

    Event<const Reactivity::IReadOnlyReactiveProperty<T>&, const T&> ValueChanged;

    const T& DefaultValue() const { return _defaultValue; }

    T Value() const override { return LoadValue(); }

    void SetValue(const T& value) override {
        if (Reactivity::ValueEquals(LoadValue(), value)) {
            return;
        }
        StoreValue(value);
        if (ValueChanged.HandlerCount() > 0) {
            // A copy: a handler may change what `value` refers to while the others still read it.
            const T newValue = value;  // NOLINT(performance-unnecessary-copy-initialization)
            ValueChanged.Invoke(*this, newValue);
        }
    }

    EventToken SubscribeValueChanged(ValueChangedHandler handler) override {
        return ValueChanged.Subscribe(std::move(handler));
    }
    void UnsubscribeValueChanged(EventToken token) override { ValueChanged.Unsubscribe(token); }

    // Writes the default without comparing and without notifying.
    void ResetToDefaultValue() override { StoreValue(_defaultValue); }

protected:
    VariableBase(Platform::IKeyValueStore& store, std::string key, T defaultValue)
        : ScriptableVariableBase(store, std::move(key)), _defaultValue(std::move(defaultValue)) {}

    virtual void StoreValue(const T& value) = 0;
    virtual T LoadValue() const = 0;

private:
    T _defaultValue;
};

}  // namespace DevUtilities::ScriptableVariables

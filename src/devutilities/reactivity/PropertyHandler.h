#pragma once

#include <utility>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"

namespace DevUtilities::Reactivity {

// One registration on a property, registered on construction and removed by Dispose() or destruction.
// The property must outlive the token (a view disposes its bindings before its view model goes).
template <typename T>
class PropertyHandler final : public IDisposable {
public:
    using Handler = typename IReadOnlyReactiveProperty<T>::ValueChangedHandler;

    PropertyHandler(IReadOnlyReactiveProperty<T>& property, Handler handler)
        : _property(&property), _token(property.SubscribeValueChanged(std::move(handler))) {}
    PropertyHandler(const PropertyHandler&) = delete;
    PropertyHandler& operator=(const PropertyHandler&) = delete;
    ~PropertyHandler() override { Dispose(); }

    void Dispose() override {
        if (_property != nullptr) {
            std::exchange(_property, nullptr)->UnsubscribeValueChanged(_token);
        }
    }

private:
    IReadOnlyReactiveProperty<T>* _property;
    EventToken _token;
};

}  // namespace DevUtilities::Reactivity

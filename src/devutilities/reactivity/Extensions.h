#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/CollectionHandler.h"
#include "devutilities/reactivity/DictionaryHandler.h"
#include "devutilities/reactivity/IReadOnlyReactiveCollection.h"
#include "devutilities/reactivity/IReadOnlyReactiveDictionary.h"
#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/reactivity/PropertyHandler.h"

// Helpers that subscribe a handler and hand back the registration as a disposable token. Dropping the token
// unsubscribes, hence [[nodiscard]]. Handler types are not deduced, so lambdas pass straight in.
namespace DevUtilities::Reactivity::Extensions {

template <typename T>
using ValueHandler = std::function<void(const T&)>;

template <typename T>
[[nodiscard]] std::unique_ptr<IDisposable> Subscribe(
    IReadOnlyReactiveProperty<T>& property,
    std::type_identity_t<typename IReadOnlyReactiveProperty<T>::ValueChangedHandler> handler) {
    return std::make_unique<PropertyHandler<T>>(property, std::move(handler));
}

// The handler that takes only the new value.
template <typename T>
[[nodiscard]] std::unique_ptr<IDisposable> Subscribe(IReadOnlyReactiveProperty<T>& property,
                                                     std::type_identity_t<ValueHandler<T>> handler) {
    typename IReadOnlyReactiveProperty<T>::ValueChangedHandler wrapped;
    if (handler) {
        wrapped = [handler = std::move(handler)](const IReadOnlyReactiveProperty<T>&, const T& value) {
            handler(value);
        };
    }
    return std::make_unique<PropertyHandler<T>>(property, std::move(wrapped));
}

// Runs the handler once with the current value (also when it is the type's default), then subscribes it.
template <typename T>
[[nodiscard]] std::unique_ptr<IDisposable> SubscribeAndExecute(
    IReadOnlyReactiveProperty<T>& property, std::type_identity_t<ValueHandler<T>> handler) {
    if (handler) {
        handler(property.Value());
    }
    return Subscribe<T>(property, std::move(handler));
}

template <typename T>
[[nodiscard]] std::unique_ptr<IDisposable> Subscribe(
    IReadOnlyReactiveCollection<T>& collection,
    std::type_identity_t<typename IReadOnlyReactiveCollection<T>::CollectionChangedHandler> handler) {
    return std::make_unique<CollectionHandler<T>>(collection, std::move(handler));
}

template <typename K, typename V>
[[nodiscard]] std::unique_ptr<IDisposable> Subscribe(
    IReadOnlyReactiveDictionary<K, V>& dictionary,
    std::type_identity_t<typename IReadOnlyReactiveDictionary<K, V>::CollectionChangedHandler> handler) {
    return std::make_unique<DictionaryHandler<K, V>>(dictionary, std::move(handler));
}

}  // namespace DevUtilities::Reactivity::Extensions

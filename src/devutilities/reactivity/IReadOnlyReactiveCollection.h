/*
 * Gives callers the observing side of a reactive list: they can ask for its size, test membership
 * and register for changes, but cannot alter it. Subscribing returns a token, and handing that
 * token back ends the registration.
 */
#pragma once

#include <functional>

#include "devutilities/Event.h"
#include "devutilities/reactivity/ReactiveCollectionChangeEventArgs.h"

namespace DevUtilities::Reactivity {

template <typename T>
class IReadOnlyReactiveCollection {
public:
    using CollectionChangedHandler = std::function<void(const IReadOnlyReactiveCollection<T>&,
                                                        const ReactiveCollectionChangeEventArgs<T>&)>;

    virtual ~IReadOnlyReactiveCollection() = default;

    virtual EventToken SubscribeCollectionChanged(CollectionChangedHandler handler) = 0;
    // An unknown token does nothing.
    virtual void UnsubscribeCollectionChanged(EventToken token) = 0;
    virtual int Count() const = 0;
    virtual bool Contains(const T& item) const = 0;

protected:
    // Copying is protected so that derived types can use it while code holding only this interface
    // cannot slice one.
    IReadOnlyReactiveCollection() = default;
    IReadOnlyReactiveCollection(const IReadOnlyReactiveCollection&) = default;
    IReadOnlyReactiveCollection& operator=(const IReadOnlyReactiveCollection&) = default;
};

}  // namespace DevUtilities::Reactivity

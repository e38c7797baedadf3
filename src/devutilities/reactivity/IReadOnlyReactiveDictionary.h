/*
 * Gives callers the observing side of a reactive map: lookups and change registration without any
 * way to alter it. At throws on a missing key while TryGetValue reports it through its result, and
 * the token from subscribing is what later ends the registration.
 */
#pragma once

#include <functional>
#include <vector>

#include "devutilities/Event.h"
#include "devutilities/reactivity/ReactiveDictionaryChangeArgs.h"

namespace DevUtilities::Reactivity {

template <typename K, typename V>
class IReadOnlyReactiveDictionary {
public:
    using CollectionChangedHandler = std::function<void(const IReadOnlyReactiveDictionary<K, V>&,
                                                        const ReactiveDictionaryChangeArgs<K, V>&)>;

    virtual ~IReadOnlyReactiveDictionary() = default;

    // std::out_of_range for a missing key.
    virtual V At(const K& key) const = 0;
    virtual EventToken SubscribeCollectionChanged(CollectionChangedHandler handler) = 0;
    // An unknown token does nothing.
    virtual void UnsubscribeCollectionChanged(EventToken token) = 0;
    virtual int Count() const = 0;
    // The vector belongs to the caller, who can therefore change the map while walking the keys.
    virtual std::vector<K> Keys() const = 0;
    virtual std::vector<V> Values() const = 0;
    virtual bool ContainsKey(const K& key) const = 0;
    virtual bool ContainsValue(const V& value) const = 0;
    // On a miss `value` becomes the default value.
    virtual bool TryGetValue(const K& key, V& value) const = 0;

protected:
    // Protected so that a copy is made only as part of a derived object.
    IReadOnlyReactiveDictionary() = default;
    IReadOnlyReactiveDictionary(const IReadOnlyReactiveDictionary&) = default;
    IReadOnlyReactiveDictionary& operator=(const IReadOnlyReactiveDictionary&) = default;
};

}  // namespace DevUtilities::Reactivity

#pragma once

#include "devutilities/reactivity/IReadOnlyReactiveDictionary.h"

namespace DevUtilities::Reactivity {

// Every notification runs after the map has changed; a throwing handler stops it but the change stays.
template <typename K, typename V>
class IReactiveDictionary : public IReadOnlyReactiveDictionary<K, V> {
public:
    // Adds a missing key; replaces a different value; does nothing for an equal one.
    virtual void Set(const K& key, const V& value) = 0;
    virtual void Clear() = 0;
    // std::invalid_argument for a key already present, before anything changes.
    virtual void Add(const K& key, const V& value) = 0;
    // The value under `key`, adding the default value first if the key is missing.
    virtual V GetOrAdd(const K& key) = 0;
    virtual bool Remove(const K& key) = 0;
    // On a miss `value` becomes the default value.
    virtual bool Remove(const K& key, V& value) = 0;
};

}  // namespace DevUtilities::Reactivity

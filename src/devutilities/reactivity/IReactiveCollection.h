#pragma once

#include <span>

#include "devutilities/reactivity/IReadOnlyReactiveCollection.h"

namespace DevUtilities::Reactivity {

// Index errors are std::out_of_range and are thrown before anything changes. Every notification runs after
// the list has changed; a throwing handler stops it but the change stays.
template <typename T>
class IReactiveCollection : public IReadOnlyReactiveCollection<T> {
public:
    virtual void Add(const T& item) = 0;
    // The notification carries `items` itself as the added items.
    virtual void AddRange(std::span<const T> items) = 0;
    // Removes the first equal item; false if there is none.
    virtual bool Remove(const T& item) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Clear() = 0;
    // Puts `newItem` where the first item equal to `oldItem` is; false if there is none.
    virtual bool Replace(const T& oldItem, const T& newItem) = 0;
    // Named apart from Replace(old, new), which would be ambiguous with it for a collection of int.
    virtual void ReplaceAt(int index, const T& newItem) = 0;
};

}  // namespace DevUtilities::Reactivity

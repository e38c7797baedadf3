#pragma once

#include <iterator>
#include <type_traits>
#include <utility>

namespace DevUtilities::Extensions {

// Calls action(item) for each item in order, or action(item, index) with a 0-based index when the action
// takes two arguments. Returns the collection so calls can be chained.
template <typename Collection, typename Action>
Collection& ForEach(Collection& collection, Action&& action) {
    using Item = decltype(*std::begin(collection));
    if constexpr (std::is_invocable_v<Action&, Item, int>) {
        int index = 0;
        for (auto&& item : collection) {
            action(item, index);
            ++index;
        }
    } else {
        static_assert(std::is_invocable_v<Action&, Item>,
                      "ForEach needs action(item) or action(item, index)");
        for (auto&& item : collection) {
            action(item);
        }
    }
    return collection;
}

// The value under `key`, adding `value` there first if the key is missing. Works with std::map and
// std::unordered_map; the reference is the map's own entry.
template <typename Map>
typename Map::mapped_type& GetOrAdd(Map& dictionary, const typename Map::key_type& key,
                                    typename Map::mapped_type value) {
    return dictionary.try_emplace(key, std::move(value)).first->second;
}

}  // namespace DevUtilities::Extensions

/*
 * Stores key/value pairs in a hash map and reports additions, replacements, removals and clearing
 * to subscribers. Set, Add and GetOrAdd share Insert for a missing key, and both Remove overloads
 * share one body. The map is changed first and a record with its own copies then goes through
 * Notify, so a handler may alter the map without disturbing the record. K and V must be
 * default-constructible, because unused record fields and missed lookups are filled with defaults.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "devutilities/Event.h"
#include "devutilities/reactivity/IReactiveDictionary.h"
#include "devutilities/reactivity/ValueEquals.h"

namespace DevUtilities::Reactivity {

// An observable hash map. Change records hold copies and are built only when someone listens.
template <typename K, typename V>
class ReactiveDictionary final : public IReactiveDictionary<K, V> {
public:
    using typename IReadOnlyReactiveDictionary<K, V>::CollectionChangedHandler;
    using Args = ReactiveDictionaryChangeArgs<K, V>;
    using Action = ReactiveDictionaryChangeAction;
    using Map = std::unordered_map<K, V>;
    using const_iterator = typename Map::const_iterator;

    Event<const IReadOnlyReactiveDictionary<K, V>&, const Args&> CollectionChanged;

    ReactiveDictionary() = default;
    explicit ReactiveDictionary(Map items) : _dict(std::move(items)) {}
    ReactiveDictionary(const ReactiveDictionary&) = delete;
    ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;

    EventToken SubscribeCollectionChanged(CollectionChangedHandler handler) override {
        return CollectionChanged.Subscribe(std::move(handler));
    }
    void UnsubscribeCollectionChanged(EventToken token) override { CollectionChanged.Unsubscribe(token); }

    V At(const K& key) const override {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            throw std::out_of_range("The given key was not present in the dictionary.");
        }
        return found->second;
    }

    int Count() const override { return static_cast<int>(_dict.size()); }

    // The order is the hash map's own and is unspecified. Values walks the map the same way, so as
    // long as the map is unchanged, position i in both results belongs to the same entry.
    std::vector<K> Keys() const override {
        std::vector<K> keys;
        keys.reserve(_dict.size());
        for (const auto& [key, value] : _dict) {
            keys.push_back(key);
        }
        return keys;
    }

    std::vector<V> Values() const override {
        std::vector<V> values;
        values.reserve(_dict.size());
        for (const auto& [key, value] : _dict) {
            values.push_back(value);
        }
        return values;
    }

    bool ContainsKey(const K& key) const override { return _dict.contains(key); }

    bool ContainsValue(const V& value) const override {
        // Nothing is indexed by value, so this visits entries until one matches, unlike the hashed
        // lookup in ContainsKey.
        return std::any_of(_dict.begin(), _dict.end(),
                           [&value](const auto& entry) { return ValueEquals(entry.second, value); });
    }

    bool TryGetValue(const K& key, V& value) const override {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            value = V{};
            return false;
        }
        value = found->second;
        return true;
    }

    // Lower case so that range-for and the standard algorithms find them.
    const_iterator begin() const { return _dict.begin(); }  // NOLINT(readability-identifier-naming)
    const_iterator end() const { return _dict.end(); }      // NOLINT(readability-identifier-naming)

    void Set(const K& key, const V& value) override {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            Insert(key, value);
            return;
        }
        if (ValueEquals(found->second, value)) {
            return;
        }
        if (!CollectionChanged.HasHandlers()) {
            found->second = value;
            return;
        }
        Args args{Action::ReplaceValue, found->first, value, V{}};
        // Stores the new value and moves the old one into the record in one step. Setting 5 over 3
        // sends Value 5 and OldValue 3.
        args.OldValue = std::exchange(found->second, value);
        Notify(args);
    }

    void Clear() override {
        if (_dict.empty()) {
            return;
        }
        _dict.clear();
        // The entries are already gone and the record carries only defaults, so a handler that
        // needs the old contents must have kept them itself.
        if (CollectionChanged.HasHandlers()) {
            Notify(Args{Action::Clear, K{}, V{}, V{}});
        }
    }

    void Add(const K& key, const V& value) override {
        // Insert ignores whether emplace added anything, so without this check a duplicate key
        // would keep its old value and still send an Add.
        if (_dict.contains(key)) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
        Insert(key, value);
    }

    V GetOrAdd(const K& key) override {
        const auto found = _dict.find(key);
        if (found != _dict.end()) {
            return found->second;
        }
        Insert(key, V{});
        // A fresh default, not a second read of the entry: handlers have run by now and may have
        // changed or removed it.
        return V{};
    }

    bool Remove(const K& key) override {
        V removed{};
        return Remove(key, removed);
    }

    bool Remove(const K& key, V& value) override {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            value = V{};
            return false;
        }
        if (!CollectionChanged.HasHandlers()) {
            value = std::move(found->second);
            _dict.erase(found);
            return true;
        }
        // Copied before the erase: `key` may be the entry's own key.
        Args args{Action::Remove, found->first, std::move(found->second), V{}};
        _dict.erase(found);
        // Copied, not moved, because the record has yet to be delivered, and set before Notify so
        // that the caller has the value even if a handler throws.
        value = args.Value;
        Notify(args);
        return true;
    }

private:
    void Insert(const K& key, const V& value) {
        const auto inserted = _dict.emplace(key, value).first;
        if (CollectionChanged.HasHandlers()) {
            // The record copies key and value out of the map before a handler runs, so it stays
            // intact if a handler erases this entry.
            Notify(Args{Action::Add, inserted->first, inserted->second, V{}});
        }
    }

    void Notify(const Args& args) { CollectionChanged.Invoke(*this, args); }

    Map _dict;
};

}  // namespace DevUtilities::Reactivity

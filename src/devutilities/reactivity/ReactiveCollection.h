/*
 * Keeps items in a vector and tells subscribers when they change. A mutating call finds or checks
 * its position, saves what the change record needs, alters the list and then passes the record
 * through Notify to the CollectionChanged event. Handlers may call back into the list, so records
 * view local copies or the caller's items, not the list's own storage.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "devutilities/Event.h"
#include "devutilities/reactivity/IReactiveCollection.h"
#include "devutilities/reactivity/ValueEquals.h"

namespace DevUtilities::Reactivity {

// An observable ordered list; duplicates allowed. Change records are built only when someone listens.
template <typename T>
class ReactiveCollection final : public IReactiveCollection<T> {
    // Change records view items through std::span, which std::vector<bool> cannot give.
    static_assert(!std::is_same_v<T, bool>, "ReactiveCollection<bool> is not supported");

public:
    using typename IReadOnlyReactiveCollection<T>::CollectionChangedHandler;
    using Args = ReactiveCollectionChangeEventArgs<T>;
    using Action = ReactiveCollectionChangeAction;
    using const_iterator = typename std::vector<T>::const_iterator;

    Event<const IReadOnlyReactiveCollection<T>&, const Args&> CollectionChanged;

    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) : _list(std::move(items)) {}
    ReactiveCollection(std::initializer_list<T> items) : _list(items) {}
    // Deleting the copy operations also keeps moves from being generated, so the list stays at the
    // one address that handlers receive as the sender.
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    EventToken SubscribeCollectionChanged(CollectionChangedHandler handler) override {
        return CollectionChanged.Subscribe(std::move(handler));
    }
    void UnsubscribeCollectionChanged(EventToken token) override { CollectionChanged.Unsubscribe(token); }

    int Count() const override { return static_cast<int>(_list.size()); }
    bool Contains(const T& item) const override { return Find(item) != _list.end(); }

    // Lower case so that range-for and the standard algorithms find them.
    const_iterator begin() const { return _list.begin(); }  // NOLINT(readability-identifier-naming)
    const_iterator end() const { return _list.end(); }      // NOLINT(readability-identifier-naming)

    void Add(const T& item) override {
        _list.push_back(item);
        if (!CollectionChanged.HasHandlers()) {
            return;
        }
        // A copy, not a view into the list: a handler may change the list before the next handler runs.
        const T added[1] = {_list.back()};
        Notify(Action::Add, added, {}, -1);
    }

    void AddRange(std::span<const T> items) override {
        if (Overlaps(items)) {
            // Appending may move the storage that `items` points into.
            const std::vector<T> copy(items.begin(), items.end());
            _list.insert(_list.end(), copy.begin(), copy.end());
            Notify(Action::Add, copy, {}, -1);
            return;
        }
        _list.insert(_list.end(), items.begin(), items.end());
        // The caller's memory has to stay unchanged until the last handler returns. An empty span
        // also gets here and sends an Add with no items.
        Notify(Action::Add, items, {}, -1);
    }

    bool Remove(const T& item) override {
        const auto found = Find(item);
        if (found == _list.end()) {
            return false;
        }
        if (!CollectionChanged.HasHandlers()) {
            _list.erase(found);
            return true;
        }
        // Copied before the erase: `item` may refer into the list.
        const T removed[1] = {item};
        _list.erase(found);
        Notify(Action::Remove, {}, removed, -1);
        return true;
    }

    void RemoveAt(int index) override {
        CheckIndex(index, "RemoveAt");
        const auto position = _list.begin() + index;
        // Moved out before the erase, which shifts the later items down over this slot.
        const T removed[1] = {std::move(*position)};
        _list.erase(position);
        Notify(Action::Remove, {}, removed, -1);
    }

    void Clear() override {
        if (_list.empty()) {
            return;
        }
        if (!CollectionChanged.HasHandlers()) {
            _list.clear();
            return;
        }
        // The swap empties the list and hands its storage to the snapshot without copying an item,
        // so handlers can read everything removed even if one of them adds new items.
        std::vector<T> snapshot;
        snapshot.swap(_list);
        Notify(Action::Clear, {}, snapshot, -1);
    }

    bool Replace(const T& oldItem, const T& newItem) override {
        const auto found = Find(oldItem);
        if (found == _list.end()) {
            return false;
        }
        const int index = static_cast<int>(found - _list.begin());
        if (!CollectionChanged.HasHandlers()) {
            _list[index] = newItem;
            return true;
        }
        // Copied before the write, since `oldItem` may refer to the very slot being overwritten.
        // Replacing 7 in {5, 7, 7} reports index 1 and leaves the second 7 alone.
        const T removed[1] = {oldItem};
        const T added[1] = {newItem};
        _list[index] = added[0];
        Notify(Action::Replace, added, removed, index);
        return true;
    }

    void ReplaceAt(int index, const T& newItem) override {
        CheckIndex(index, "ReplaceAt");
        T& slot = _list[index];
        if (!CollectionChanged.HasHandlers()) {
            slot = newItem;
            return;
        }
        // Copied first because std::exchange moves the old value out before it assigns: a
        // `newItem` that refers to this slot would otherwise be read after it was moved from.
        const T added[1] = {newItem};
        const T removed[1] = {std::exchange(slot, added[0])};
        Notify(Action::Replace, added, removed, index);
    }

private:
    typename std::vector<T>::const_iterator Find(const T& item) const {
        // A linear scan from the front; ValueEquals lets it find a NaN, which `==` never matches.
        return std::find_if(_list.begin(), _list.end(), [&item](const T& x) { return ValueEquals(x, item); });
    }

    void CheckIndex(int index, const char* operation) const {
        // With three items, 0 to 2 pass while -1 and 3 throw; an empty list rejects every index.
        if (index < 0 || index >= Count()) {
            throw std::out_of_range(std::string(operation) + ": index " + std::to_string(index) +
                                    " is out of range for a collection of " + std::to_string(Count()));
        }
    }

    bool Overlaps(std::span<const T> items) const {
        if (items.empty() || _list.empty()) {
            return false;
        }
        // std::less gives a usable order even for pointers into unrelated arrays, where plain `<`
        // is unspecified.
        const std::less<const T*> before;
        const T* first = _list.data();
        const T* last = first + _list.size();
        // Two ranges overlap when each starts before the other ends. A span over items 1 and 2 of
        // a four-item list passes both tests; one that starts exactly at `last` fails the first.
        return before(items.data(), last) && before(first, items.data() + items.size());
    }

    void Notify(Action action, std::span<const T> added, std::span<const T> removed, int index) {
        CollectionChanged.Invoke(*this, Args{action, added, removed, index});
    }

    std::vector<T> _list;
};

}  // namespace DevUtilities::Reactivity

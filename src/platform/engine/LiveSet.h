#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Component;
class SceneManager;

// The components the frame's passes visit, in pass order: loaded scenes, their roots, then depth first with
// an object's components before its children; only objects active and not being destroyed, only components
// enabled and not being destroyed. One walk of the scenes serves every pass for as long as nothing it
// depends on changes. What it depends on is held in the two types below, which invalidate it themselves
// whenever they change, so that no caller has to remember to.
class LiveSet {
public:
    // The live components, walking the scenes again only if something changed since the last walk.
    const std::vector<Component*>& Get(const SceneManager& scenes);
    // Counts the walks: a list derived from Get() holds while this stays the same.
    std::uint64_t Walks() const { return _walks; }

    // No component has come to life since a start pass last left every live component started.
    bool AllStarted() const { return _allStartedValid && _allStartedVersion == _version; }
    // After a start pass over Get(): a Start that changed the live set leaves the next pass to look again.
    void NoteStartPass() {
        _allStartedVersion = _snapshotVersion;
        _allStartedValid = _snapshotVersion == _version;
    }

private:
    template <class T>
    friend class HierarchyList;
    friend class LiveFlag;

    static void Invalidate() { ++_version; }

    std::vector<Component*> _snapshot;
    std::uint64_t _snapshotVersion = 0;
    bool _snapshotValid = false;
    std::uint64_t _walks = 0;
    std::uint64_t _allStartedVersion = 0;
    bool _allStartedValid = false;
    // Shared by every engine: a snapshot is per engine, and a change anywhere only costs another walk.
    static inline std::uint64_t _version = 0;
};

// An owning list the live set is walked from: the scenes, a scene's roots, an object's children or its
// components. Every change to it invalidates the live set.
template <class T>
class HierarchyList {
public:
    using Items = std::vector<std::unique_ptr<T>>;

    const Items& All() const { return _items; }
    std::size_t Count() const { return _items.size(); }
    bool IsEmpty() const { return _items.empty(); }
    typename Items::const_iterator begin() const {
        return _items.begin();
    }  // NOLINT(readability-identifier-naming)
    typename Items::const_iterator end() const {
        return _items.end();
    }  // NOLINT(readability-identifier-naming)
    const std::unique_ptr<T>& operator[](std::size_t index) const { return _items[index]; }
    T& Back() const { return *_items.back(); }
    T& Front() const { return *_items.front(); }

    T& Add(std::unique_ptr<T> item) {
        T& added = *item;
        _items.push_back(std::move(item));
        LiveSet::Invalidate();
        return added;
    }

    // Takes `item` out of the list and hands over its ownership; null if it is not in the list.
    std::unique_ptr<T> Take(const T& item) {
        auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& p) { return p.get() == &item; });
        if (it == _items.end()) {
            return nullptr;
        }
        std::unique_ptr<T> owned = std::move(*it);
        _items.erase(it);
        LiveSet::Invalidate();
        return owned;
    }

    // Moves `item` to `index` (at most the last place), the others keeping their order; false if it is not
    // in the list.
    bool Move(const T& item, std::size_t index) {
        auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& p) { return p.get() == &item; });
        if (it == _items.end()) {
            return false;
        }
        std::unique_ptr<T> owned = std::move(*it);
        _items.erase(it);
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, _items.size())),
                      std::move(owned));
        LiveSet::Invalidate();
        return true;
    }

    void Clear() {
        // Moved out first: what the items' destructors do sees an empty list.
        Items gone = std::move(_items);
        _items.clear();
        LiveSet::Invalidate();
        gone.clear();
    }

private:
    Items _items;
};

// A flag the live set reads (active, enabled, destroy pending): setting it to a new value invalidates it.
class LiveFlag {
public:
    constexpr explicit LiveFlag(bool value) : _value(value) {}
    LiveFlag(const LiveFlag&) = delete;
    LiveFlag& operator=(const LiveFlag&) = delete;

    operator bool() const { return _value; }  // NOLINT(google-explicit-constructor): reads as the flag
    LiveFlag& operator=(bool value) {
        if (value != _value) {
            _value = value;
            LiveSet::Invalidate();
        }
        return *this;
    }

private:
    bool _value;
};

}  // namespace Platform

#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Platform {

class Component;
class GameObject;

namespace Detail {

// Which slot of the handle table an object or component holds, and the generation the slot had when it
// took it. Index 0 is never given out, so a zero key is the empty handle.
struct HandleKey {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    friend bool operator==(const HandleKey&, const HandleKey&) = default;
};

// The process-wide table handles resolve through: one slot per existing object or component, holding its
// address. When its occupant goes, a slot's generation moves on and the slot is reused for a later one, so
// a key that outlived its occupant resolves to nothing. Main thread only, like the scenes.
class HandleTable {
public:
    static HandleKey Acquire(void* target);
    // Does nothing for a key whose occupant is gone already.
    static void Release(HandleKey key);
    static void* Resolve(HandleKey key);
    // Slots in use, for tests.
    static std::size_t LiveCount();
};

}  // namespace Detail

// A reference to a scene object that is passed by value and reads as gone once the object is destroyed:
// Get() is the object while it exists (also while its destruction is pending, until the end of that frame)
// and null afterwards. Anything that lives longer than the object, or that may run after it is gone (a
// callback, a service, a later frame), keeps one of these instead of a pointer.
class GameObjectHandle {
public:
    GameObjectHandle() = default;
    GameObjectHandle(GameObject& object);  // NOLINT(google-explicit-constructor): a handle stands in for it
    GameObjectHandle(GameObject* object);  // NOLINT(google-explicit-constructor): null is the empty handle

    GameObject* Get() const;
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    void Reset() { _key = {}; }

    friend bool operator==(const GameObjectHandle&, const GameObjectHandle&) = default;

private:
    Detail::HandleKey _key;
};

namespace Detail {
HandleKey KeyOf(const Component& component);
}

// The same for a component of type T (or derived from it). T may be incomplete where the handle is only
// declared.
template <class T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a handle stands in for the component
    ComponentHandle(T& component) : _key(Detail::KeyOf(component)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): null is the empty handle
    ComponentHandle(T* component)
        : _key(component != nullptr ? Detail::KeyOf(*component) : Detail::HandleKey{}) {}
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
        // NOLINTNEXTLINE(google-explicit-constructor): a handle to a derived type is one to its base
        ComponentHandle(const ComponentHandle<U>& other)
        : _key(other._key) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Component, T>, "a component handle refers to a Platform::Component");
        // The table holds the address as a Component; the cast down is safe because the key was taken from
        // a T.
        return static_cast<T*>(static_cast<Component*>(Detail::HandleTable::Resolve(_key)));
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    void Reset() { _key = {}; }

    friend bool operator==(const ComponentHandle&, const ComponentHandle&) = default;

private:
    template <class>
    friend class ComponentHandle;

    Detail::HandleKey _key;
};

template <class T>
ComponentHandle(T&) -> ComponentHandle<T>;
template <class T>
ComponentHandle(T*) -> ComponentHandle<T>;

}  // namespace Platform

#pragma once

#include <utility>

#include "devutilities/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace DevUtilities {

// A subscription to an event that a scene component owns: unsubscribed when this goes or is reset, unless
// the component, and its event with it, went first. Main thread only, like the scenes.
class ComponentSubscription {
public:
    ComponentSubscription() = default;

    template <typename... Args>
    ComponentSubscription(Platform::Component& owner, Event<Args...>& event,
                          typename Event<Args...>::Handler handler)
        : _owner(owner), _subscription(event.SubscribeScoped(std::move(handler))) {}

    ComponentSubscription(const ComponentSubscription&) = delete;
    ComponentSubscription& operator=(const ComponentSubscription&) = delete;
    ComponentSubscription(ComponentSubscription&&) noexcept = default;
    ComponentSubscription& operator=(ComponentSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _owner = other._owner;
            _subscription = std::move(other._subscription);
        }
        return *this;
    }
    ~ComponentSubscription() { Reset(); }

    void Reset() noexcept {
        if (!_owner.IsAlive()) {
            _subscription.Release();  // the event is gone with its component
        }
        _subscription.Reset();
    }

    bool IsActive() const { return _subscription.IsActive() && _owner.IsAlive(); }

private:
    Platform::ComponentHandle<Platform::Component> _owner;
    ScopedSubscription _subscription;
};

}  // namespace DevUtilities

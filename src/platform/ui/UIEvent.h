#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::UI {

// The listener list of a widget event (a button's click, a field's change). A raise runs over the listeners
// present when it began, so a listener may add or remove listeners, itself included.
template <typename... Args>
class UIEvent {
public:
    using ListenerId = int;
    using Listener = std::function<void(Args...)>;

    // An empty listener is not added; its id is 0.
    ListenerId AddListener(Listener listener) {
        if (!listener) {
            return 0;
        }
        const ListenerId id = _nextId++;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // False for an unknown id.
    bool RemoveListener(ListenerId id) {
        return std::erase_if(_listeners, [id](const Entry& e) { return e.Id == id; }) > 0;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot) {
            (*entry.Callback)(args...);
        }
    }

private:
    struct Entry {
        ListenerId Id;
        std::shared_ptr<Listener> Callback;
    };
    std::vector<Entry> _listeners;
    ListenerId _nextId = 1;
};

}  // namespace Platform::UI

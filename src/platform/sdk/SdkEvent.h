#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform::Sdk {

namespace Detail {
inline std::atomic<std::uint64_t> NextSdkEventId{1};
}  // namespace Detail

// A service callback list. Subscribing and unsubscribing are safe from any thread, because toolkit code
// subscribes from the cloud suite's worker; a raise walks the handlers present when it began, so a handler
// may unsubscribe itself. Ids come from one process-wide counter, so an id never removes a handler of
// another event. Id 0 is never issued.
template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    // An empty handler is not registered; its id is 0.
    Id Subscribe(Handler handler) {
        if (!handler) {
            return 0;
        }
        const Id id = Detail::NextSdkEventId.fetch_add(1, std::memory_order_relaxed);
        auto shared = std::make_shared<const Handler>(std::move(handler));
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<List>(*_handlers);
        next->push_back({id, std::move(shared)});
        _handlers = std::move(next);
        return id;
    }

    bool Unsubscribe(Id id) {
        if (id == 0) {
            return false;
        }
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<List>();
        next->reserve(_handlers->size());
        for (const Entry& entry : *_handlers) {
            if (entry.EntryId != id) {
                next->push_back(entry);
            }
        }
        const bool removed = next->size() != _handlers->size();
        _handlers = std::move(next);
        return removed;
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _handlers;
        }
        for (const Entry& entry : *snapshot) {
            (*entry.Callback)(args...);
        }
    }

    std::size_t HandlerCount() const {
        std::lock_guard lock(_mutex);
        return _handlers->size();
    }

private:
    struct Entry {
        Id EntryId;
        std::shared_ptr<const Handler> Callback;
    };
    using List = std::vector<Entry>;

    mutable std::mutex _mutex;
    std::shared_ptr<const List> _handlers = std::make_shared<const List>();
};

}  // namespace Platform::Sdk

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace DevUtilities {

// Identifies one registration on one event. Ids come from a process-wide counter, so a token can never
// remove a handler from an event it was not issued by. Id 0 is never issued.
struct EventToken {
    std::uint64_t Id = 0;

    bool IsValid() const { return Id != 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;
};

namespace Detail {
inline std::atomic<std::uint64_t> NextEventTokenId{1};
}  // namespace Detail

template <typename... Args>
class Event;

// Unsubscribes its registration when destroyed or reset. The event must outlive it.
class ScopedSubscription {
public:
    ScopedSubscription() = default;

    template <typename... Args>
    ScopedSubscription(Event<Args...>& event, EventToken token)
        : _event(&event),
          _unsubscribe(
              [](void* source, EventToken t) { static_cast<Event<Args...>*>(source)->Unsubscribe(t); }),
          _token(token) {}

    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    ScopedSubscription(ScopedSubscription&& other) noexcept
        : _event(std::exchange(other._event, nullptr)),
          _unsubscribe(std::exchange(other._unsubscribe, nullptr)),
          _token(std::exchange(other._token, {})) {}

    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _event = std::exchange(other._event, nullptr);
            _unsubscribe = std::exchange(other._unsubscribe, nullptr);
            _token = std::exchange(other._token, {});
        }
        return *this;
    }

    ~ScopedSubscription() { Reset(); }

    // Unsubscribes now; later calls do nothing.
    void Reset() noexcept {
        if (_event != nullptr) {
            _unsubscribe(_event, _token);
            _event = nullptr;
            _token = {};
        }
    }

    // Gives up ownership: the handler stays subscribed.
    EventToken Release() noexcept {
        _event = nullptr;
        return std::exchange(_token, {});
    }

    bool IsActive() const { return _event != nullptr; }
    EventToken Token() const { return _token; }

private:
    void* _event = nullptr;
    void (*_unsubscribe)(void*, EventToken) = nullptr;
    EventToken _token;
};

// A multicast callback list. The list is immutable; Subscribe, Unsubscribe and Clear swap in a new one
// with a compare-and-swap, so they are safe from any thread (the cloud stand-in subscribes from its worker),
// and a raise walks the list it loaded when it began: a handler removed during a raise still gets that
// raise, one added during it does not. A handler that throws stops the raise; the exception reaches the
// raiser.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler is not registered (it would throw on every raise); its token is invalid.
    EventToken Subscribe(Handler handler) {
        if (!handler) {
            return {};
        }
        Entry entry{EventToken{Detail::NextEventTokenId.fetch_add(1, std::memory_order_relaxed)},
                    std::move(handler)};
        std::shared_ptr<const List> current = _handlers.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            auto list = std::make_shared<List>();
            list->reserve((current ? current->size() : 0) + 1);
            if (current) {
                list->insert(list->end(), current->begin(), current->end());
            }
            list->push_back(entry);
            next = std::move(list);
        } while (!_handlers.compare_exchange_weak(current, next, std::memory_order_acq_rel,
                                                  std::memory_order_acquire));
        return entry.Token;
    }

    [[nodiscard]] ScopedSubscription SubscribeScoped(Handler handler) {
        return ScopedSubscription(*this, Subscribe(std::move(handler)));
    }

    // Removes the registration of `token`; returns false (and changes nothing) for an unknown token.
    bool Unsubscribe(EventToken token) {
        if (!token.IsValid()) {
            return false;
        }
        std::shared_ptr<const List> current = _handlers.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            if (!current) {
                return false;
            }
            std::size_t index = 0;
            while (index < current->size() && (*current)[index].Token != token) {
                ++index;
            }
            if (index == current->size()) {
                return false;
            }
            if (current->size() == 1) {
                next = nullptr;
            } else {
                auto list = std::make_shared<List>();
                list->reserve(current->size() - 1);
                for (std::size_t i = 0; i < current->size(); ++i) {
                    if (i != index) {
                        list->push_back((*current)[i]);
                    }
                }
                next = std::move(list);
            }
        } while (!_handlers.compare_exchange_weak(current, next, std::memory_order_acq_rel,
                                                  std::memory_order_acquire));
        return true;
    }

    void Clear() { _handlers.store(nullptr, std::memory_order_release); }

    // Each handler gets the arguments as lvalues, so a by-value argument is copied per handler and no
    // handler sees another's moved-from value.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = _handlers.load(std::memory_order_acquire);
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            entry.Callback(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    std::size_t HandlerCount() const {
        const std::shared_ptr<const List> snapshot = _handlers.load(std::memory_order_acquire);
        return snapshot ? snapshot->size() : 0;
    }

    bool HasHandlers() const { return HandlerCount() != 0; }

private:
    struct Entry {
        EventToken Token;
        Handler Callback;
    };
    using List = std::vector<Entry>;

    // Null when nobody listens, so an idle raise allocates and walks nothing.
    std::atomic<std::shared_ptr<const List>> _handlers;
};

}  // namespace DevUtilities

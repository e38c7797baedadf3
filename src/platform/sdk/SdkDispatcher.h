#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {
class Engine;
}

namespace Platform::Sdk {

// Where the service stand-ins do their delayed work: on the engine's frames, in the phase of routines
// waiting on time, counted in real (unscaled) time because a service does not slow down with the game.
// Posting is the one operation safe from any thread; it is how a worker hands a completion to the main
// thread. Whatever is still pending when the dispatcher goes is dropped. The engine must outlive it.
class SdkDispatcher {
public:
    using TimerId = std::uint64_t;

    explicit SdkDispatcher(Engine& engine);
    ~SdkDispatcher();
    SdkDispatcher(const SdkDispatcher&) = delete;
    SdkDispatcher& operator=(const SdkDispatcher&) = delete;

    // Runs `action` on the main thread in the first frame that is at least `seconds` of real time later,
    // and never in the frame that asked. Actions that fall due together run in the order they were asked.
    TimerId After(double seconds, std::function<void()> action);
    // Cancelling a timer that already ran, or an unknown one, does nothing.
    void Cancel(TimerId id);
    // Any thread: runs `action` on the main thread during the next frame's pass (or this frame's, if the
    // pass has not come yet), before the timers of that pass.
    void Post(std::function<void()> action);

    std::size_t PendingTimers() const { return _timers.size(); }
    Engine& GetEngine() const { return _engine; }

private:
    struct Timer {
        int AskedInFrame;
        std::function<void()> Action;
    };
    // Ordered by due time, then by id, so equal deadlines keep their order.
    using TimerKey = std::pair<double, TimerId>;

    void RunDue();

    Engine& _engine;
    int _hookId;
    TimerId _nextId = 1;
    std::map<TimerKey, Timer> _timers;
    std::map<TimerId, TimerKey> _keys;
    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
};

}  // namespace Platform::Sdk

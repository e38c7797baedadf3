#include "platform/sdk/SdkDispatcher.h"

#include "platform/engine/Engine.h"

namespace Platform::Sdk {

namespace {
// Float time of a frame boundary must not miss a deadline by a rounding error.
constexpr double DUE_EPSILON = 1e-9;
}  // namespace

SdkDispatcher::SdkDispatcher(Engine& engine)
    : _engine(engine), _hookId(engine.AddPhaseHook(FramePhase::AfterUpdate, [this] { RunDue(); })) {}

SdkDispatcher::~SdkDispatcher() {
    _engine.RemovePhaseHook(_hookId);
}

SdkDispatcher::TimerId SdkDispatcher::After(double seconds, std::function<void()> action) {
    const TimerId id = _nextId++;
    const double due = _engine.GetTime().UnscaledElapsed + (seconds > 0.0 ? seconds : 0.0);
    const TimerKey key{due, id};
    _timers.emplace(key, Timer{_engine.GetTime().FrameCount, std::move(action)});
    _keys.emplace(id, key);
    return id;
}

void SdkDispatcher::Cancel(TimerId id) {
    auto it = _keys.find(id);
    if (it == _keys.end()) {
        return;
    }
    _timers.erase(it->second);
    _keys.erase(it);
}

void SdkDispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(action));
}

void SdkDispatcher::RunDue() {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postedMutex);
        posted.swap(_posted);
    }
    for (auto& action : posted) {
        action();
    }

    const double now = _engine.GetTime().UnscaledElapsed;
    const int frame = _engine.GetTime().FrameCount;
    // One at a time from the front: an action may add or cancel timers.
    for (;;) {
        auto it = _timers.begin();
        while (it != _timers.end() && it->first.first <= now + DUE_EPSILON &&
               it->second.AskedInFrame >= frame) {
            ++it;  // asked during this frame: waits for the next one
        }
        if (it == _timers.end() || it->first.first > now + DUE_EPSILON) {
            return;
        }
        std::function<void()> action = std::move(it->second.Action);
        _keys.erase(it->first.second);
        _timers.erase(it);
        action();
    }
}

}  // namespace Platform::Sdk

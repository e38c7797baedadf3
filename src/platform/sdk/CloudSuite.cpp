/*
 * Runs dependency checks either on worker threads or through the dispatcher, and lets cloud
 * analytics events through once a check has found the suite available. One mutex guards the hold
 * flag, the availability, the counters and the lists of pending checks; one condition variable
 * announces both a release and a completed check. Completions are called with the mutex free, so
 * they may call back into the suite. FinishPendingWork, which the destructor also runs, releases
 * the hold and finishes what is still waiting.
 */
#include "platform/sdk/CloudSuite.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/sdk/EventsFile.h"

namespace Platform::Sdk {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

// The remote configuration gets the dispatcher parameter, not the member, because _dispatcher is
// declared later and is not yet bound at that point.
CloudSuite::CloudSuite(SdkDispatcher& dispatcher, EventsFile& events, std::filesystem::path remoteConfigFile,
                       CloudSuiteOptions options)
    : _events(events),
      _options(options),
      _remoteConfig(dispatcher, std::move(remoteConfigFile), options.FetchMode, options.FetchDelaySeconds),
      _held(options.HoldDependencyCheck),
      _dispatcher(dispatcher) {}

CloudSuite::~CloudSuite() {
    FinishPendingWork();
}

void CloudSuite::CheckAndFixDependenciesAsync(DependencyCallback onComplete) {
    std::lock_guard lock(_mutex);
    // Counted before the check can run, so WaitForDependencyChecks cannot miss a check that was
    // already asked for.
    ++_asked;
    if (_options.CheckOnWorkerThread) {
        _workers.emplace_back([this, onComplete = std::move(onComplete)] { RunCheck(onComplete); });
        return;
    }
    // While the hold lasts the check only sits in the map; ReleaseDependencyCheck posts it.
    _mainThreadChecks.emplace(_nextCheckId++, std::move(onComplete));
    if (!_held) {
        PostMainThreadChecks();
    }
}

namespace {

// An exception leaving a worker's thread function would terminate the process, and on either path
// it would skip the completed count. An empty callback counts as a completion that did nothing.
void CallCompletion(const CloudSuite::DependencyCallback& onComplete, DependencyStatus status) {
    try {
        if (onComplete) {
            onComplete(status);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Cloud suite: a dependency-check completion failed: ") + e.what());
    } catch (...) {
        Log::Error("Cloud suite: a dependency-check completion failed");
    }
}

}  // namespace

void CloudSuite::RunCheck(const DependencyCallback& onComplete) {
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_held; });
        if (_options.Status == DependencyStatus::Available) {
            // Set before the completion is called, so the completion already sees IsAvailable
            // return true.
            _available = true;
        }
    }
    CallCompletion(onComplete, _options.Status);
    {
        std::lock_guard lock(_mutex);
        // Counted only after the completion has returned, which is what WaitForDependencyChecks
        // promises its caller.
        ++_completed;
    }
    _changed.notify_all();
}

// Both callers hold _mutex, which protects the loop over the map; locking it again here would
// deadlock. Only the id is posted, and the callback stays in the map until its check runs.
void CloudSuite::PostMainThreadChecks() {
    std::weak_ptr<int> alive = _alive;
    for (const auto& [id, check] : _mainThreadChecks) {
        // A check posted twice (asked, then released) finds itself gone the second time.
        _dispatcher.Post([this, alive, id = id] {
            if (!alive.expired()) {
                RunMainThreadCheck(id);
            }
        });
    }
}

void CloudSuite::RunMainThreadCheck(std::uint64_t id) {
    DependencyCallback onComplete;
    {
        std::lock_guard lock(_mutex);
        auto found = _mainThreadChecks.find(id);
        if (found == _mainThreadChecks.end() || _held) {
            return;
        }
        // The callback is taken out and erased under the lock, so of two passes posted for one id
        // only the first runs it.
        onComplete = std::move(found->second);
        _mainThreadChecks.erase(found);
        if (_options.Status == DependencyStatus::Available) {
            _available = true;
        }
    }
    CallCompletion(onComplete, _options.Status);
    {
        std::lock_guard lock(_mutex);
        ++_completed;
    }
    _changed.notify_all();
}

void CloudSuite::ReleaseDependencyCheck() {
    {
        std::lock_guard lock(_mutex);
        _held = false;
        PostMainThreadChecks();
    }
    _changed.notify_all();
}

bool CloudSuite::WaitForDependencyChecks(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    // With two checks asked for and one completed this keeps waiting; when the timeout passes
    // first, the result is false.
    return _changed.wait_for(lock, timeout, [this] { return _completed == _asked; });
}

void CloudSuite::FinishPendingWork() {
    // The release must come first, because a worker still held would never end and the join below
    // would block forever.
    ReleaseDependencyCheck();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
        // The threads are joined outside the lock, since each needs _mutex to finish its check. A
        // worker's completion must not call this method, as the thread would then be joining
        // itself.
        workers.swap(_workers);
    }
    for (std::thread& worker : workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    // Takes the lowest id afresh on each round instead of iterating, because a completion may ask
    // for another main-thread check, which is then run here too.
    for (;;) {
        std::uint64_t next = 0;
        {
            std::lock_guard lock(_mutex);
            if (_mainThreadChecks.empty()) {
                break;
            }
            next = _mainThreadChecks.begin()->first;
        }
        RunMainThreadCheck(next);
    }
}

bool CloudSuite::IsAvailable() const {
    std::lock_guard lock(_mutex);
    return _available;
}

const CloudApp* CloudSuite::DefaultInstance() const {
    // Nothing sets _available back to false, so a pointer once handed out stays valid as long as
    // the suite exists.
    return IsAvailable() ? &_app : nullptr;
}

void CloudSuite::LogEvent(std::string_view name, const EventFields& parameters) {
    if (!IsAvailable()) {
        Log::Warning("Cloud analytics: event " + std::string(name) + " dropped, the suite is not available");
        return;
    }
    _events.Append(EventRecord{"cloud", "event", std::string(name), {}, parameters});
}

}  // namespace Platform::Sdk

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sdk/CloudConfigService.h"
#include "platform/sdk/EventRecord.h"

namespace Platform::Sdk {

class EventsFile;
class SdkDispatcher;

enum class DependencyStatus : int {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

struct CloudSuiteOptions {
    // What the dependency check finds.
    DependencyStatus Status = DependencyStatus::Available;
    // Keeps every dependency check waiting until ReleaseDependencyCheck, like a slow device; lets a test
    // decide when the worker completes.
    bool HoldDependencyCheck = false;
    // False: the check runs on the main thread in the dispatcher's next pass instead of on a worker, so its
    // completion lands on the same frame on every machine; headless runs need that to be repeatable.
    bool CheckOnWorkerThread = true;
    CloudFetchMode FetchMode = CloudFetchMode::FromFile;
    double FetchDelaySeconds = 0.5;
};

struct CloudApp {
    std::string Name = "[DEFAULT]";
};

// The cloud service suite, on this machine: a dependency check that completes on a worker thread and calls
// its completion there (or, if asked, on the main thread at the dispatcher's next pass), the remote
// configuration service, and an analytics service whose events go to the events file with the source "cloud"
// once the suite is available.
class CloudSuite {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    CloudSuite(SdkDispatcher& dispatcher, EventsFile& events, std::filesystem::path remoteConfigFile,
               CloudSuiteOptions options);
    // Finishes pending checks (their completions run) and joins the workers.
    ~CloudSuite();
    CloudSuite(const CloudSuite&) = delete;
    CloudSuite& operator=(const CloudSuite&) = delete;

    // Any thread. `onComplete` runs on a worker thread (or on the main thread, see CheckOnWorkerThread);
    // an exception it throws is logged there.
    void CheckAndFixDependenciesAsync(DependencyCallback onComplete);
    void ReleaseDependencyCheck();
    // True once every check asked for so far has completed and its completion has returned. Checks on the
    // main thread complete only during frames, never while this waits.
    bool WaitForDependencyChecks(std::chrono::milliseconds timeout);
    // Releases held checks, joins every worker and runs the main-thread checks still waiting for their
    // frame; every completion runs before this returns.
    void FinishPendingWork();

    bool IsAvailable() const;
    // Null until a check found the suite available.
    const CloudApp* DefaultInstance() const;

    CloudConfigService& RemoteConfig() { return _remoteConfig; }
    // Main thread.
    void LogEvent(std::string_view name, const EventFields& parameters);

private:
    void RunCheck(const DependencyCallback& onComplete);
    // Main thread: hands the released main-thread checks to the dispatcher's next pass.
    void PostMainThreadChecks();
    void RunMainThreadCheck(std::uint64_t id);

    EventsFile& _events;
    CloudSuiteOptions _options;
    CloudConfigService _remoteConfig;
    CloudApp _app;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _held;
    bool _available = false;
    int _asked = 0;
    int _completed = 0;
    std::vector<std::thread> _workers;

    SdkDispatcher& _dispatcher;
    // Main-thread checks by the order they were asked in; a posted pass finds its check gone once
    // FinishPendingWork ran it.
    std::map<std::uint64_t, DependencyCallback> _mainThreadChecks;
    std::uint64_t _nextCheckId = 1;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Platform::Sdk

#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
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
    CloudFetchMode FetchMode = CloudFetchMode::FromFile;
    double FetchDelaySeconds = 0.5;
};

struct CloudApp {
    std::string Name = "[DEFAULT]";
};

// The cloud service suite, on this machine: a dependency check that completes on a worker thread and calls
// its completion there, the remote configuration service, and an analytics service whose events go to the
// events file with the source "cloud" once the suite is available.
class CloudSuite {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    CloudSuite(SdkDispatcher& dispatcher, EventsFile& events, std::filesystem::path remoteConfigFile,
               CloudSuiteOptions options);
    // Finishes pending checks (their completions run) and joins the workers.
    ~CloudSuite();
    CloudSuite(const CloudSuite&) = delete;
    CloudSuite& operator=(const CloudSuite&) = delete;

    // Any thread. `onComplete` runs on a worker thread; an exception it throws is logged there.
    void CheckAndFixDependenciesAsync(DependencyCallback onComplete);
    void ReleaseDependencyCheck();
    // True once every check asked for so far has completed and its completion has returned.
    bool WaitForDependencyChecks(std::chrono::milliseconds timeout);
    // Releases held checks and joins every worker; their completions run before this returns.
    void FinishPendingWork();

    bool IsAvailable() const;
    // Null until a check found the suite available.
    const CloudApp* DefaultInstance() const;

    CloudConfigService& RemoteConfig() { return _remoteConfig; }
    // Main thread.
    void LogEvent(std::string_view name, const EventFields& parameters);

private:
    void RunCheck(const DependencyCallback& onComplete);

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
};

}  // namespace Platform::Sdk

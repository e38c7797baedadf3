/*
 * Fetches the cloud configuration and then activates it. Init sets up a CloudReadyAction that
 * calls Fetch, Fetch passes its result to OnFetchDone, and that activates only if the service's
 * own info reports success. Fetch and OnFetchDone each look the service up again, and without one
 * the chain ends quietly. The completions hold a weak pointer to _alive and do nothing once this
 * object is gone.
 */
#include "toolkit/runtime/remoteconfig/CloudRemoteConfig.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

Platform::Sdk::CloudConfigService* Service() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    return environment != nullptr && environment->Services != nullptr
               ? &environment->Services->Cloud().RemoteConfig()
               : nullptr;
}

}  // namespace

// Members are destroyed in reverse order: _alive expires first, which mutes pending completions,
// and then _whenReady cancels a fetch that has not started.
CloudRemoteConfig::~CloudRemoteConfig() = default;

void CloudRemoteConfig::Init() {
    // The pointer doubles as the started flag, so a second Init neither subscribes nor fetches
    // again.
    if (_whenReady) {
        return;
    }
    _whenReady = std::make_unique<CloudReadyAction>([this] { Fetch(); });
}

void CloudRemoteConfig::Fetch() {
    Platform::Sdk::CloudConfigService* service = Service();
    if (service == nullptr) {
        return;
    }
    Platform::Log::Info("Fetching data...");
    std::weak_ptr<int> alive = _alive;
    service->FetchAsync(Platform::TimeSpan{0}, [this, alive](Platform::Sdk::FetchTaskStatus status) {
        // The check and the call are two separate steps, so this object must be destroyed on the
        // thread that runs the completions; otherwise it could vanish between them.
        if (!alive.expired()) {
            OnFetchDone(status);
        }
    });
}

void CloudRemoteConfig::OnFetchDone(Platform::Sdk::FetchTaskStatus status) {
    using Platform::Sdk::FetchTaskStatus;
    // This switch only logs. A canceled or faulted task also goes on to the service's info below,
    // which alone decides whether to activate.
    switch (status) {
        case FetchTaskStatus::Canceled:
            Platform::Log::Warning("Fetch canceled.");
            break;
        case FetchTaskStatus::Faulted:
            Platform::Log::Warning("Fetch encountered an error.");
            break;
        case FetchTaskStatus::RanToCompletion:
            Platform::Log::Info("Fetch completed successfully!");
            break;
    }
    Platform::Sdk::CloudConfigService* service = Service();
    if (service == nullptr) {
        return;
    }
    const Platform::Sdk::FetchInfo info = service->Info();
    switch (info.LastStatus) {
        case Platform::Sdk::LastFetchStatus::Success: {
            std::weak_ptr<int> alive = _alive;
            // Turned into text now and captured by value, so the later log line names this fetch
            // and the callback needs no member of this object.
            const std::string fetchTime = info.FetchTime.ToIsoString();
            service->ActivateAsync([alive, fetchTime](bool /*activated*/) {
                if (!alive.expired()) {
                    Platform::Log::Info("Remote data loaded and ready (last fetch time " + fetchTime + ").");
                }
            });
            break;
        }
        // Neither a failure nor a pending fetch is retried from here, and calling Init again does
        // not help, since _whenReady is already set.
        case Platform::Sdk::LastFetchStatus::Failure:
            switch (info.Reason) {
                case Platform::Sdk::FetchFailureReason::Throttled:
                    Platform::Log::Warning("Fetch throttled until " + info.ThrottledEndTime.ToIsoString());
                    break;
                case Platform::Sdk::FetchFailureReason::Error:
                    Platform::Log::Warning("Fetch failed for unknown reason");
                    break;
                case Platform::Sdk::FetchFailureReason::Invalid:
                    break;
            }
            break;
        case Platform::Sdk::LastFetchStatus::Pending:
            Platform::Log::Info("Latest Fetch call still pending.");
            break;
    }
}

}  // namespace Tarvo::TarvoToolKit::Runtime

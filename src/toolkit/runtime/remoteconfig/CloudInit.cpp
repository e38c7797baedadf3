/*
 * Starts the cloud suite and publishes its readiness through a process-wide flag and an event.
 * Initilize only begins the dependency check; the callback sets the flag and then raises
 * OnInitComplete. CloudReadyAction uses both, so that it does not miss a completion that falls
 * between its check and its subscription.
 */
#include "toolkit/runtime/remoteconfig/CloudInit.h"

#include <atomic>
#include <string>

#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {
std::atomic<bool> g_isInited{false};
}  // namespace

DevUtilities::Event<> CloudInit::OnInitComplete;

bool CloudInit::IsInited() {
    // Pairs with the release store in the callback: a thread that reads true also sees what the
    // callback's thread wrote before it.
    return g_isInited.load(std::memory_order_acquire);
}

void CloudInit::Initilize() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment == nullptr || environment->Services == nullptr) {
        Platform::Log::Error("Cloud suite cannot start: no services");
        return;
    }
    Platform::Sdk::CloudSuite* cloud = &environment->Services->Cloud();
    // The callback holds a raw pointer to the suite, so the services must stay alive until the
    // check has completed.
    cloud->CheckAndFixDependenciesAsync([cloud](Platform::Sdk::DependencyStatus status) {
        if (status != Platform::Sdk::DependencyStatus::Available) {
            Platform::Log::Error("Could not resolve all cloud suite dependencies: " +
                                 std::string(Platform::Sdk::ToString(status)));
            return;
        }
        if (cloud->DefaultInstance() == nullptr) {
            Platform::Log::Error("Cloud suite reported available without a default application");
            return;
        }
        // The flag must go up before the event is raised. A subscriber too late for the raise can
        // then still find it true; in the reverse order it could miss both.
        g_isInited.store(true, std::memory_order_release);
        OnInitComplete.Invoke();
    });
}

void CloudInit::ResetForNewSession() {
    g_isInited.store(false, std::memory_order_release);
    // Subscribers of the ended session are dropped as well, or the next completion would call
    // them.
    OnInitComplete.Clear();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Brackets one toolkit run: the constructor clears whatever an earlier run left and installs the
 * environment, and the destructor tears it all down again.
 */
#include "toolkit/runtime/core/ToolkitSession.h"

#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/TarvoToolKit.h"
#include "toolkit/runtime/events/EventsObserver.h"
#include "toolkit/runtime/remoteconfig/CloudInit.h"

namespace Tarvo::TarvoToolKit::Runtime {

ToolkitSession::ToolkitSession(ToolkitEnvironment environment) {
    ShutdownToolkit();
    ToolkitEnvironment::Install(std::move(environment));
}

ToolkitSession::~ToolkitSession() {
    ShutdownToolkit();
}

void ShutdownToolkit() {
    if (const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
        environment != nullptr && environment->Services != nullptr) {
        // Asks only for Services, not a complete environment, so pending work is finished even if
        // another field is unset.
        environment->Services->Cloud().FinishPendingWork();
    }
    // The toolkit goes before the observer and the environment, so its destructors can still reach
    // both.
    TarvoToolKit::DestroyInstance();
    EventsObserver::DestroyInstance();
    SDKSettings::SetInstance(nullptr);
    CloudInit::ResetForNewSession();
    ToolkitEnvironment::Clear();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Hands each design event, name and values unchanged, to the attribution SDK of the current
 * environment; without an environment or services the event is dropped and nothing is logged.
 */
#include "toolkit/runtime/analytics/AttributionDesignEvents.h"

#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

void AttributionDesignEvents::SendDesignEvent(const std::string& eventName, const DesignEventValues& values) {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment != nullptr && environment->Services != nullptr) {
        environment->Services->Attribution().SendEvent(eventName, values);
    }
}

}  // namespace Tarvo::TarvoToolKit::Runtime

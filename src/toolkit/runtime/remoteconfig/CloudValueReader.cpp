/*
 * Looks up cloud values for the typed getters and writes their shared error line. Missing services
 * and a missing value both come back as nullopt, so a getter needs only one test for them.
 */
#include "toolkit/runtime/remoteconfig/CloudValueReader.h"

#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

std::optional<Platform::Sdk::ConfigValue> ReadCloudValue(const std::string& id) {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment == nullptr || environment->Services == nullptr) {
        return std::nullopt;
    }
    Platform::Sdk::ConfigValue value = environment->Services->Cloud().RemoteConfig().GetValue(id);
    // A value from this source stands for a key the service does not have. Passed on, it would
    // look like a real reading and the caller's default would never be used.
    if (value.Source == Platform::Sdk::ValueSource::StaticValue) {
        return std::nullopt;
    }
    return value;
}

// For the getter CloudIntValue and the id "lives" the line reads "CloudIntValue: id = lives is
// incorrect".
void ReportIncorrectCloudId(const char* getter, const std::string& id) {
    Platform::Log::Error(std::string(getter) + ": id = " + id + " is incorrect");
}

}  // namespace Tarvo::TarvoToolKit::Runtime

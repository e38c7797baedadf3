#pragma once

#include <optional>
#include <string>

#include "platform/sdk/CloudConfigService.h"

namespace Tarvo::TarvoToolKit::Runtime {

// What the cloud getters share: the service's value for `id`, nullopt when the service has none (or there
// is no service), and the error line for a reading that failed.
std::optional<Platform::Sdk::ConfigValue> ReadCloudValue(const std::string& id);
void ReportIncorrectCloudId(const char* getter, const std::string& id);

}  // namespace Tarvo::TarvoToolKit::Runtime

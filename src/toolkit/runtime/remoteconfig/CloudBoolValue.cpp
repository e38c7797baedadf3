/*
 * Reads one cloud value as a boolean, with a single fallback path for a missing value and an
 * unreadable one.
 */
#include "toolkit/runtime/remoteconfig/CloudBoolValue.h"

#include "toolkit/runtime/remoteconfig/CloudValueReader.h"

namespace Tarvo::TarvoToolKit::Runtime {

bool CloudBoolValue::TryGetValue(const std::string& id, bool defautValue) const {
    const auto value = ReadCloudValue(id);
    // The test below is on the optional, not on the boolean in it, so a stored false is returned
    // as false even when the default is true.
    const auto reading = value ? value->BooleanValue() : std::nullopt;
    if (!reading) {
        ReportIncorrectCloudId("CloudBoolValue", id);
        return defautValue;
    }
    return *reading;
}

}  // namespace Tarvo::TarvoToolKit::Runtime

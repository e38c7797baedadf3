/*
 * Reads one cloud value as text. StringValue is returned without a further test, so this getter
 * falls back only when ReadCloudValue finds nothing.
 */
#include "toolkit/runtime/remoteconfig/CloudStringValue.h"

#include "toolkit/runtime/remoteconfig/CloudValueReader.h"

namespace Tarvo::TarvoToolKit::Runtime {

std::string CloudStringValue::TryGetValue(const std::string& id, std::string defautValue) const {
    const auto value = ReadCloudValue(id);
    if (!value) {
        ReportIncorrectCloudId("CloudStringValue", id);
        return defautValue;
    }
    return value->StringValue();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

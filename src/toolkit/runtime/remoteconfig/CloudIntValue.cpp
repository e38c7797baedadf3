/*
 * Reads one cloud value as a 64-bit whole number and keeps its low 32 bits.
 */
#include "toolkit/runtime/remoteconfig/CloudIntValue.h"

#include <cstdint>

#include "toolkit/runtime/remoteconfig/CloudValueReader.h"

namespace Tarvo::TarvoToolKit::Runtime {

std::int32_t CloudIntValue::TryGetValue(const std::string& id, std::int32_t defautValue) const {
    const auto value = ReadCloudValue(id);
    const auto reading = value ? value->LongValue() : std::nullopt;
    // Only an absent reading counts as a failure. A number too large for 32 bits is not reported:
    // 4294967301 comes back as 5, and 2147483648 as -2147483648.
    if (!reading) {
        ReportIncorrectCloudId("CloudIntValue", id);
        return defautValue;
    }
    // Modulo 2^32, as a plain narrowing conversion does.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*reading)));
}

}  // namespace Tarvo::TarvoToolKit::Runtime

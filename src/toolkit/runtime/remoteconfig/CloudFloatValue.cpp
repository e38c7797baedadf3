/*
 * Reads one cloud value as a double and narrows it to float only once it is known to fit.
 */
#include "toolkit/runtime/remoteconfig/CloudFloatValue.h"

#include <cmath>
#include <limits>

#include "toolkit/runtime/remoteconfig/CloudValueReader.h"

namespace Tarvo::TarvoToolKit::Runtime {

float CloudFloatValue::TryGetValue(const std::string& id, float defautValue) const {
    const auto value = ReadCloudValue(id);
    const auto reading = value ? value->DoubleValue() : std::nullopt;
    // The comparison is made in double, before the cast. A reading of 1e39 exceeds the float
    // maximum of about 3.4e38 and gives the default, while 1e38 passes; abs covers large negative
    // readings too.
    if (!reading || std::abs(*reading) > static_cast<double>(std::numeric_limits<float>::max())) {
        ReportIncorrectCloudId("CloudFloatValue", id);
        return defautValue;
    }
    return static_cast<float>(*reading);
}

}  // namespace Tarvo::TarvoToolKit::Runtime

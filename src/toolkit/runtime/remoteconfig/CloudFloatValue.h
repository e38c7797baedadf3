#pragma once

#include <string>
#include "toolkit/runtime/remoteconfig/IRemoteConfigGetValueImlpementation.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The cloud service's double reading as a float; a missing or non-numeric value, or one beyond a float's
// range (which would read as infinity), logs an error and returns the default.
class CloudFloatValue final : public IRemoteConfigGetValueImlpementation<float> {
public:
    float TryGetValue(const std::string& id, float defautValue) const override;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

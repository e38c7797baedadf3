#pragma once

#include <string>
#include "toolkit/runtime/remoteconfig/IRemoteConfigGetValueImlpementation.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The cloud service's text reading; a key without a value logs an error and returns the default.
class CloudStringValue final : public IRemoteConfigGetValueImlpementation<std::string> {
public:
    std::string TryGetValue(const std::string& id, std::string defautValue) const override;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

#pragma once

#include <string>
#include "toolkit/runtime/remoteconfig/IRemoteConfigGetValueImlpementation.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The cloud service's boolean reading; a missing value or one that is not a boolean logs an error and
// returns the default.
class CloudBoolValue final : public IRemoteConfigGetValueImlpementation<bool> {
public:
    bool TryGetValue(const std::string& id, bool defautValue) const override;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

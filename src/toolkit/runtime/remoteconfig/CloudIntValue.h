#pragma once

#include <cstdint>
#include <string>
#include "toolkit/runtime/remoteconfig/IRemoteConfigGetValueImlpementation.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The cloud service's 64-bit reading truncated to its low 32 bits (not clamped). A key without a value, or
// one that is not a whole number, writes an error line to the engine log and returns the default.
class CloudIntValue final : public IRemoteConfigGetValueImlpementation<std::int32_t> {
public:
    std::int32_t TryGetValue(const std::string& id, std::int32_t defautValue) const override;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

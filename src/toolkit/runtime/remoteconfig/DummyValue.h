/*
 * Implements the getter interface for four types in one class, so one object can serve wherever
 * any of the four is expected. The overloads ignore the id and are told apart by the type of the
 * default alone.
 */
#pragma once

#include <cstdint>
#include <string>
#include "toolkit/runtime/remoteconfig/IRemoteConfigGetValueImlpementation.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Every reading is the default.
class DummyValue final : public IRemoteConfigGetValueImlpementation<std::int32_t>,
                         public IRemoteConfigGetValueImlpementation<float>,
                         public IRemoteConfigGetValueImlpementation<std::string>,
                         public IRemoteConfigGetValueImlpementation<bool> {
public:
    std::int32_t TryGetValue(const std::string& /*id*/, std::int32_t defautValue) const override {
        return defautValue;
    }
    // On a direct call the default must be a float such as 1.5f; a plain 1.5 is a double, which
    // converts equally well to three of the overloads and is ambiguous.
    float TryGetValue(const std::string& /*id*/, float defautValue) const override { return defautValue; }
    std::string TryGetValue(const std::string& /*id*/, std::string defautValue) const override {
        return defautValue;
    }
    // A direct call with a string literal as default lands here, since a pointer converts to bool
    // before std::string is considered; pass a std::string to get text.
    bool TryGetValue(const std::string& /*id*/, bool defautValue) const override { return defautValue; }
};

}  // namespace Tarvo::TarvoToolKit::Runtime

#pragma once

#include <string>

namespace Tarvo::TarvoToolKit::Runtime {

// A typed reading of one remote key, with the caller's default for a key that is missing or does not
// convert. One implementation per value type.
template <typename T>
class IRemoteConfigGetValueImlpementation {
public:
    virtual ~IRemoteConfigGetValueImlpementation() = default;
    virtual T TryGetValue(const std::string& id, T defautValue) const = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

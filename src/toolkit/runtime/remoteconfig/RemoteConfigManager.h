/*
 * Chooses a reader by the requested type at compile time. 32-bit integers, floats, strings and
 * booleans each go to their own reader; another type travels as text through the string reader and
 * is converted by RemoteConfigJson on both sides. The manager owns the implementation and the
 * readers, and its reads are const.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "toolkit/runtime/remoteconfig/IRemoteConfigGetValueImlpementation.h"
#include "toolkit/runtime/remoteconfig/ITempRemoteConfig.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigJson.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Typed reads of the cloud remote configuration. Construction starts the implementation (the first and
// only fetch). Reads never wait: before activation they see the service's local values or the default.
class RemoteConfigManager {
public:
    explicit RemoteConfigManager(std::unique_ptr<ITempRemoteConfig> implementation);
    ~RemoteConfigManager();
    RemoteConfigManager(const RemoteConfigManager&) = delete;
    RemoteConfigManager& operator=(const RemoteConfigManager&) = delete;

    // T must match exactly: a 64-bit integer does not fall into the integer branch but takes the
    // text route at the end.
    template <typename T>
    T TryGetValue(const std::string& id, T defaultValue) const {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return _intGetValueImplementation->TryGetValue(id, defaultValue);
        } else if constexpr (std::is_same_v<T, float>) {
            return _floatGetValueImplementation->TryGetValue(id, defaultValue);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return _stringGetValueImplementation->TryGetValue(id, std::move(defaultValue));
        } else if constexpr (std::is_same_v<T, bool>) {
            return _boolGetValueImplementation->TryGetValue(id, defaultValue);
        } else {
            // The default is written as text because the string reader needs a text default. With
            // a 64-bit default of 5 it passes "5"; a missing key gives "5" back, which reads as 5
            // again.
            const std::string text =
                _stringGetValueImplementation->TryGetValue(id, RemoteConfigJson<T>::Write(defaultValue));
            // Covers a remote text that is present but does not convert: "12" gives 12, while
            // "12x" leaves characters unread, so Read returns nothing and the default stands.
            return RemoteConfigJson<T>::Read(text).value_or(defaultValue);
        }
    }

    // Lets a caller pass a string literal, for which the template would deduce a character pointer
    // that has no RemoteConfigJson. The pointer must not be null, as a std::string is built from
    // it.
    std::string TryGetValue(const std::string& id, const char* defaultValue) const {
        return TryGetValue<std::string>(id, std::string(defaultValue));
    }

private:
    std::unique_ptr<ITempRemoteConfig> _implementation;
    std::unique_ptr<IRemoteConfigGetValueImlpementation<std::int32_t>> _intGetValueImplementation;
    std::unique_ptr<IRemoteConfigGetValueImlpementation<float>> _floatGetValueImplementation;
    std::unique_ptr<IRemoteConfigGetValueImlpementation<std::string>> _stringGetValueImplementation;
    std::unique_ptr<IRemoteConfigGetValueImlpementation<bool>> _boolGetValueImplementation;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Static makers of the typed readers. There is no state behind them, so no instance is needed and
 * the calls may come in any order.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/runtime/remoteconfig/DummyValue.h"
#include "toolkit/runtime/remoteconfig/IRemoteConfigGetValueImlpementation.h"

namespace Tarvo::TarvoToolKit::Runtime {

class RemoteConfigGetValueImplementationFactory {
public:
    static std::unique_ptr<IRemoteConfigGetValueImlpementation<std::int32_t>> CreateGetIntValue();
    static std::unique_ptr<IRemoteConfigGetValueImlpementation<float>> CreateGetFloatValue();
    static std::unique_ptr<IRemoteConfigGetValueImlpementation<std::string>> CreateGetStringValue();
    static std::unique_ptr<IRemoteConfigGetValueImlpementation<bool>> CreateGetBoolValue();
    // Returns the concrete type, so DummyValue.h is included in full: the caller's unique_ptr
    // needs it to delete the object.
    static std::unique_ptr<DummyValue> CreateGetDummyValue();
};

}  // namespace Tarvo::TarvoToolKit::Runtime

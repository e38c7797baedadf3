/*
 * Starts the given implementation, then fills in the four typed readers that the header's
 * TryGetValue forwards to.
 */
#include "toolkit/runtime/remoteconfig/RemoteConfigManager.h"

#include "toolkit/runtime/remoteconfig/RemoteConfigGetValueImplementationFactory.h"

namespace Tarvo::TarvoToolKit::Runtime {

RemoteConfigManager::RemoteConfigManager(std::unique_ptr<ITempRemoteConfig> implementation)
    : _implementation(std::move(implementation)) {
    // A null implementation is accepted and simply not started. The readers are made either way,
    // because TryGetValue dereferences them without a check.
    if (_implementation) {
        _implementation->Init();
    }
    _intGetValueImplementation = RemoteConfigGetValueImplementationFactory::CreateGetIntValue();
    _floatGetValueImplementation = RemoteConfigGetValueImplementationFactory::CreateGetFloatValue();
    _stringGetValueImplementation = RemoteConfigGetValueImplementationFactory::CreateGetStringValue();
    _boolGetValueImplementation = RemoteConfigGetValueImplementationFactory::CreateGetBoolValue();
}

RemoteConfigManager::~RemoteConfigManager() = default;

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Makes the readers behind RemoteConfigManager's typed reads, one maker per value type. Each call
 * allocates a new object and passes its ownership to the caller; nothing is cached or shared
 * between calls. The Cloud headers are included here and not in the factory's header, so code that
 * uses the four typed makers compiles against the interface alone.
 */
#include "toolkit/runtime/remoteconfig/RemoteConfigGetValueImplementationFactory.h"

#include "toolkit/runtime/remoteconfig/CloudBoolValue.h"
#include "toolkit/runtime/remoteconfig/CloudFloatValue.h"
#include "toolkit/runtime/remoteconfig/CloudIntValue.h"
#include "toolkit/runtime/remoteconfig/CloudStringValue.h"

namespace Tarvo::TarvoToolKit::Runtime {

std::unique_ptr<IRemoteConfigGetValueImlpementation<std::int32_t>>
RemoteConfigGetValueImplementationFactory::CreateGetIntValue() {
    return std::make_unique<CloudIntValue>();
}

std::unique_ptr<IRemoteConfigGetValueImlpementation<float>>
RemoteConfigGetValueImplementationFactory::CreateGetFloatValue() {
    return std::make_unique<CloudFloatValue>();
}

std::unique_ptr<IRemoteConfigGetValueImlpementation<std::string>>
RemoteConfigGetValueImplementationFactory::CreateGetStringValue() {
    return std::make_unique<CloudStringValue>();
}

std::unique_ptr<IRemoteConfigGetValueImlpementation<bool>>
RemoteConfigGetValueImplementationFactory::CreateGetBoolValue() {
    return std::make_unique<CloudBoolValue>();
}

std::unique_ptr<DummyValue> RemoteConfigGetValueImplementationFactory::CreateGetDummyValue() {
    return std::make_unique<DummyValue>();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Example values, each read by its key through the toolkit's manager with a fixed default.
 */
#include "toolkit/runtime/remoteconfig/RemoteConfigValues.h"

#include "toolkit/runtime/core/TarvoToolKit.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigManager.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

template <typename T>
T Read(const char* id, T defaultValue) {
    // Looked up on each call and not kept, so a manager that appears later serves the next read.
    RemoteConfigManager* manager = TarvoToolKit::Instance().remoteConfigManager();
    // Only one arm runs, so the default is never returned after being moved from.
    return manager != nullptr ? manager->TryGetValue<T>(id, std::move(defaultValue)) : defaultValue;
}

}  // namespace

std::int32_t RemoteConfigValues::test_1() {
    return Read<std::int32_t>("test_1", 1);
}
float RemoteConfigValues::test_2() {
    return Read<float>("test_2", 1.1F);
}
std::string RemoteConfigValues::test_3() {
    // The type is spelled out because the literal alone would deduce a character pointer.
    return Read<std::string>("test_3", "sample");
}
bool RemoteConfigValues::test_4() {
    return Read<bool>("test_4", true);
}

}  // namespace Tarvo::TarvoToolKit::Runtime

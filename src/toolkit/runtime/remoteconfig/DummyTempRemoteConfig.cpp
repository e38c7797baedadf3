/*
 * Logs that the dummy was initialised and starts nothing else.
 */
#include "toolkit/runtime/remoteconfig/DummyTempRemoteConfig.h"

#include "toolkit/runtime/core/TarvoGamesLoger.h"

void DummyTempRemoteConfig::Init() {
    Tarvo::TarvoToolKit::Runtime::TarvoGamesLoger::DebugLog("[Dummy Inited DummyTempRemoteConfig]");
}

/*
 * The base behaviour of a text configuration handler: it keeps the update subscribers and logs
 * reads. Subscribers hear of new values when a derived class calls the protected
 * InvokeConfigUpdate.
 */
#include "toolkit/runtime/remoteconfig/RemoteConfigsHandler.h"

#include "toolkit/runtime/core/TarvoGamesLoger.h"

namespace Tarvo::TarvoToolKit::Runtime {

DevUtilities::EventToken RemoteConfigsHandler::RegisterUpdate(UpdateAction updateAction) {
    return _onConfigUpdated.Subscribe(std::move(updateAction));
}

std::string RemoteConfigsHandler::GetValue(const std::string& key, const std::string& defaultValue) {
    // A virtual call, so a derived class can change the log line without replacing GetValue.
    LogValues(key, defaultValue);
    return {};
}

void RemoteConfigsHandler::LogValues(const std::string& key, const std::string& defaultValue) {
    TarvoGamesLoger::DebugLog("DummyRemoteConfig Handler tried to get name = " + key +
                              " with defaul value = " + defaultValue);
}

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Reads remote config values from the analytics SDK and passes its update notifications on. The
 * constructor subscribes UpdateConfig, which notifies this handler's own subscribers and then logs
 * the A/B test ids. The destructor unsubscribes through the same pointer, so the SDK object must
 * outlive this one.
 */
#include "toolkit/runtime/remoteconfig/AnalyticsRemoteConfig.h"

#include "platform/sdk/AnalyticsSdk.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"

namespace Tarvo::TarvoToolKit::Runtime {

AnalyticsRemoteConfig::AnalyticsRemoteConfig(Platform::Sdk::AnalyticsSdk* analytics) : _analytics(analytics) {
    if (_analytics != nullptr) {
        // The callback captures this, so the id is kept for the destructor; a subscription left
        // behind would call into a destroyed handler.
        _subscription = _analytics->RemoteConfigsUpdated.Subscribe([this] { UpdateConfig(); });
    }
    LogAbTesting();
}

AnalyticsRemoteConfig::~AnalyticsRemoteConfig() {
    if (_analytics != nullptr) {
        _analytics->RemoteConfigsUpdated.Unsubscribe(_subscription);
    }
}

std::string AnalyticsRemoteConfig::GetValue(const std::string& key, const std::string& defaultValue) {
    // The base version runs on every read, even without the SDK, and nothing it returns is used
    // here.
    RemoteConfigsHandler::GetValue(key, defaultValue);
    if (_analytics == nullptr) {
        return defaultValue;
    }
    return _analytics->GetRemoteConfigsValueAsString(key, defaultValue);
}

void AnalyticsRemoteConfig::LogValues(const std::string& key, const std::string& defaultValue) {
    TarvoGamesLoger::DebugLog("AnalyticsRemoteConfig Handler tried to get name = " + key +
                              " with defaul value = " + defaultValue);
}

void AnalyticsRemoteConfig::UpdateConfig() {
    // Subscribers hear of the update before the ids are logged, so an exception from one of them
    // would skip the log line.
    InvokeConfigUpdate();
    LogAbTesting();
}

void AnalyticsRemoteConfig::LogAbTesting() const {
    if (_analytics == nullptr) {
        return;
    }
    TarvoGamesLoger::DebugLog("AnalyticsRemoteConfig A/B testing id = " + _analytics->GetABTestingId() +
                              " variant id = " + _analytics->GetABTestingVariantId());
}

}  // namespace Tarvo::TarvoToolKit::Runtime

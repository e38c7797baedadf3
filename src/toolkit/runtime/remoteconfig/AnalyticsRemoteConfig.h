#pragma once

#include "platform/sdk/SdkEvent.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigsHandler.h"

namespace Platform::Sdk {
class AnalyticsSdk;
}

namespace Tarvo::TarvoToolKit::Runtime {

// The handler over the analytics SDK's remote configs: subscribed to its update notification for its whole
// life, it passes each notification on to its own subscribers.
class AnalyticsRemoteConfig final : public RemoteConfigsHandler {
public:
    // Without the analytics service it answers every read with the default.
    explicit AnalyticsRemoteConfig(Platform::Sdk::AnalyticsSdk* analytics);
    ~AnalyticsRemoteConfig() override;

    std::string GetValue(const std::string& key, const std::string& defaultValue) override;
    void LogValues(const std::string& key, const std::string& defaultValue) override;
    void UpdateConfig();

private:
    void LogAbTesting() const;

    Platform::Sdk::AnalyticsSdk* _analytics;
    Platform::Sdk::SdkEvent<>::Id _subscription = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

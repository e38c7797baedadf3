/*
 * Fills in the analytics SDK's settings from the toolkit's keys and starts it. The keys are
 * checked before the services, and either failure logs an error and returns, so the SDK is left
 * untouched unless both are present. The build version and the keys are written before Initialize
 * is called, and the advert impressions are subscribed after it.
 */
#include "toolkit/runtime/analytics/AnalyticsInit.h"

#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

void AnalyticsInit::Initilize() {
    SDKSettings* settings = SDKSettings::Instance();
    // A missing settings instance gives empty keys and so takes the same error path as a blank
    // key.
    const std::string gameKey = settings != nullptr ? settings->GetKey("GA_GameKey") : std::string{};
    const std::string secretKey = settings != nullptr ? settings->GetKey("GA_SecretKey") : std::string{};
    if (gameKey.empty() || secretKey.empty()) {
        TarvoGamesLoger::DebugError("Analytics SDK cannot be connected: its game key or secret key is empty");
        return;
    }
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment == nullptr || environment->Services == nullptr) {
        TarvoGamesLoger::DebugError("Analytics SDK cannot be connected: no services");
        return;
    }
    Platform::Sdk::AnalyticsSdk& analytics = environment->Services->Analytics();
    Platform::Sdk::AnalyticsSettings& sdkSettings = analytics.Settings();
    sdkSettings.UseManualSessionHandling = false;
    sdkSettings.Build = environment->BuildVersion;
    Platform::Sdk::AnalyticsPlatformEntry* android = nullptr;
    // The loop does not stop at a match, so with duplicate entries the last one receives the keys.
    for (auto& entry : sdkSettings.Platforms) {
        if (entry.Platform == Platform::Sdk::AnalyticsSdk::PLATFORM) {
            android = &entry;
        }
    }
    if (android == nullptr) {
        sdkSettings.Platforms.push_back({std::string(Platform::Sdk::AnalyticsSdk::PLATFORM), {}, {}});
        // The pointer is taken after push_back because growing the vector can move its elements;
        // the list must not grow again while the pointer is in use.
        android = &sdkSettings.Platforms.back();
    }
    android->GameKey = gameKey;
    android->SecretKey = secretKey;
    analytics.Initialize();
    TarvoGamesLoger::DebugLog("Analytics SDK initialized");
    analytics.SubscribeAdMediationImpressions(environment->Services->Ads());
}

}  // namespace Tarvo::TarvoToolKit::Runtime

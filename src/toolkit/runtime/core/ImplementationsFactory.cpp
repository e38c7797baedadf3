/*
 * Decides which concrete class stands behind each toolkit interface. The ad, analytics and
 * design-event creators hand back the caller's object when they get one and build a default
 * otherwise; the rest build a fixed class. Nothing is cached, so each call that builds gives a new
 * object, which the caller owns.
 */
#include "toolkit/runtime/core/ImplementationsFactory.h"

#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/ads/DummyAdsImplementation.h"
#include "toolkit/runtime/ads/MediationAds.h"
#include "toolkit/runtime/ads/MediationInit.h"
#include "toolkit/runtime/analytics/AnalyticsEvents.h"
#include "toolkit/runtime/analytics/AnalyticsInit.h"
#include "toolkit/runtime/analytics/AttributionInit.h"
#include "toolkit/runtime/analytics/CloudImpressionHandler.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"
#include "toolkit/runtime/rateus/StoreRateUs.h"
#include "toolkit/runtime/remoteconfig/AnalyticsRemoteConfig.h"
#include "toolkit/runtime/remoteconfig/CloudInit.h"
#include "toolkit/runtime/remoteconfig/CloudRemoteConfig.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

// Missing settings count as enabled, so a failed load selects the mediation provider rather than
// the dummy. Instance has then already logged the reason.
bool AdsEnabled() {
    SDKSettings* settings = SDKSettings::Instance();
    return settings == nullptr || settings->adsSettings().isEnabled;
}

// One template serves both ad interfaces, because each provider class converts to either. The
// interstitial and rewarded creators therefore get separate provider objects that share no member
// state.
template <typename Interface>
std::unique_ptr<Interface> CreateAdProvider() {
    if (AdsEnabled()) {
        return std::make_unique<MediationAds>();
    }
    return std::make_unique<DummyAdsImplementation>();
}

}  // namespace

// The vector's order is the start-up order, so a new service belongs at the position where it
// should start, not simply at the end.
std::vector<std::unique_ptr<ISDKInit>> ImplementationsFactory::CreateSDKinits() {
    std::vector<std::unique_ptr<ISDKInit>> inits;
    inits.push_back(std::make_unique<MediationInit>());
    inits.push_back(std::make_unique<AttributionInit>());
    inits.push_back(std::make_unique<AnalyticsInit>());
    inits.push_back(std::make_unique<CloudInit>());
    inits.push_back(std::make_unique<CloudImpressionHandler>());
    return inits;
}

std::unique_ptr<IInterstial> ImplementationsFactory::CreateInterstitialImplementation(
    std::unique_ptr<IInterstial> possibleImplementation) {
    if (possibleImplementation) {
        return possibleImplementation;
    }
    return CreateAdProvider<IInterstial>();
}

std::unique_ptr<IRewardedAd> ImplementationsFactory::CreateRewardedImplementation(
    std::unique_ptr<IRewardedAd> possibleImplementation) {
    if (possibleImplementation) {
        return possibleImplementation;
    }
    return CreateAdProvider<IRewardedAd>();
}

// Builds its own AnalyticsEvents, separate from the one CreateDesignEventsImplementation builds,
// so fields set through one are not seen through the other.
std::unique_ptr<IAnalytics> ImplementationsFactory::CreateAnalyticEventsImplementation(
    std::unique_ptr<IAnalytics> possibleImplementation) {
    if (possibleImplementation) {
        return possibleImplementation;
    }
    return std::make_unique<AnalyticsEvents>();
}

std::unique_ptr<IDesignEvent> ImplementationsFactory::CreateDesignEventsImplementation(
    std::unique_ptr<IDesignEvent> possibleImplementation) {
    if (possibleImplementation) {
        Platform::Log::Info("Done");
        return possibleImplementation;
    }
    return std::make_unique<AnalyticsEvents>();
}

std::unique_ptr<IRateUs> ImplementationsFactory::CreateRateUsImplementation() {
    return std::make_unique<StoreRateUs>();
}

std::unique_ptr<RemoteConfigsHandler> ImplementationsFactory::GetRemoteConfigHandler() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    // The handler gets a plain pointer to the environment's analytics service and does not own it.
    // Without an environment or services it is still built, with a null pointer.
    return std::make_unique<AnalyticsRemoteConfig>(environment != nullptr && environment->Services != nullptr
                                                       ? &environment->Services->Analytics()
                                                       : nullptr);
}

std::unique_ptr<ITempRemoteConfig> ImplementationsFactory::CreateRemoteConfigImplementation() {
    return std::make_unique<CloudRemoteConfig>();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

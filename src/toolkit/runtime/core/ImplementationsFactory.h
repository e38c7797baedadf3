#pragma once

#include <memory>
#include <vector>

#include "toolkit/runtime/ads/IInterstial.h"
#include "toolkit/runtime/ads/IRewardedAd.h"
#include "toolkit/runtime/analytics/IAnalytics.h"
#include "toolkit/runtime/analytics/IDesignEvent.h"
#include "toolkit/runtime/core/ISDKInit.h"
#include "toolkit/runtime/rateus/IRateUs.h"
#include "toolkit/runtime/remoteconfig/ITempRemoteConfig.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigsHandler.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Picks the implementation of each service. A possible implementation passed in is used when it is one;
// otherwise the factory builds the configured one.
class ImplementationsFactory {
public:
    // In start-up order: ad mediation, attribution, analytics, cloud, impression handler.
    static std::vector<std::unique_ptr<ISDKInit>> CreateSDKinits();
    // A MediationAds, or a DummyAdsImplementation when ads are disabled in the settings.
    static std::unique_ptr<IInterstial> CreateInterstitialImplementation(
        std::unique_ptr<IInterstial> possibleImplementation);
    static std::unique_ptr<IRewardedAd> CreateRewardedImplementation(
        std::unique_ptr<IRewardedAd> possibleImplementation);
    static std::unique_ptr<IAnalytics> CreateAnalyticEventsImplementation(
        std::unique_ptr<IAnalytics> possibleImplementation);
    static std::unique_ptr<IDesignEvent> CreateDesignEventsImplementation(
        std::unique_ptr<IDesignEvent> possibleImplementation);
    static std::unique_ptr<IRateUs> CreateRateUsImplementation();
    static std::unique_ptr<RemoteConfigsHandler> GetRemoteConfigHandler();
    static std::unique_ptr<ITempRemoteConfig> CreateRemoteConfigImplementation();
};

}  // namespace Tarvo::TarvoToolKit::Runtime

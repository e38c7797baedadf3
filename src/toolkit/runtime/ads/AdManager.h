#pragma once

#include <string>

#include "toolkit/runtime/ads/IBannerAd.h"
#include "toolkit/runtime/ads/IInterstial.h"
#include "toolkit/runtime/ads/IRewardedAd.h"
#include "toolkit/runtime/events/EventsObserver.h"

namespace Tarvo::TarvoToolKit::Runtime {

class AdsLimiter;

// The one entry point for adverts. Interstitials pass the limiter first; rewarded adverts and the banner go
// straight to their providers. With automaticInterOnComleteLevel set it also shows an interstitial after
// every won ("OnWinScreen") and lost ("OnLoseScreen") level. The providers and the limiter belong to the
// toolkit and outlive the manager; any of them may be absent, and a request for an absent one does nothing.
class AdManager {
public:
    AdManager(IInterstial* interstitialSystem, IRewardedAd* rewardedSystem, AdsLimiter* adsLimiter,
              IBannerAd* bannerSystem);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    void ShowInterstitialAd(const std::string& placementId);
    void ShowRewardedAd(const std::string& placementId, AdCallback rwCompleted, AdCallback rwClosed);
    void ShowBanner();
    void HideBanner();
    bool IsRewardedVideoReady() const;

private:
    IInterstial* _interstitialSystem;
    IRewardedAd* _rewardedSystem;
    IBannerAd* _bannerSystem;
    AdsLimiter* _adsLimiter;
    bool _useAutoInter = false;
    ObserverAction _onWin;
    ObserverAction _onFail;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

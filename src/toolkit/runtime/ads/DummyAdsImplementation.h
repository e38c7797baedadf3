#pragma once

#include <string>

#include "toolkit/runtime/ads/IBannerAd.h"
#include "toolkit/runtime/ads/IInterstial.h"
#include "toolkit/runtime/ads/IRewardedAd.h"
#include "toolkit/runtime/events/EventsObserver.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Used when ads are disabled in the settings: no advert is shown and every rewarded request succeeds at
// once (close, then success). It tries to add the shown and hidden events so it can raise them after each
// show; with the mediation's start-up having added them first, every add is refused and it raises nothing,
// so the limiter's cooldown clock does not move.
class DummyAdsImplementation final : public IInterstial, public IRewardedAd, public IBannerAd {
public:
    DummyAdsImplementation();

    void ShowInterstitial(const std::string& placementID) override;
    bool IsRewardedVideoReady() const override { return true; }
    void ShowRewarded(const std::string& placementId, AdCallback rwCompleted, AdCallback rwClosed) override;

    bool IsBannerVisible() const override { return _isBannerVisible; }
    void ShowBanner() override;
    void HideBanner() override;

private:
    bool _isBannerVisible = false;
    ObserverTrigger _interstitialShown;
    ObserverTrigger _rewardedShown;
    ObserverTrigger _interstitialHiden;
    ObserverTrigger _rewardedHiden;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

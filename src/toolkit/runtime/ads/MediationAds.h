#pragma once

#include <string>

#include "platform/sdk/SdkEvent.h"
#include "toolkit/runtime/ads/IAdAvaliability.h"
#include "toolkit/runtime/ads/IInterstial.h"
#include "toolkit/runtime/ads/IRewardedAd.h"
#include "toolkit/runtime/events/EventsObserver.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Interstitials and rewarded adverts over the ad mediation, for the ad units "MAX_InterKey" and
// "MAX_RewardedKey". An advert is asked for again after every close and every display failure; a failed
// load is not retried. A rewarded advert that is not ready runs neither callback. The reward callback runs
// only while the advert is open: a reward reported after the hide is not delivered, and a display failure
// drops both callbacks.
class MediationAds final : public IInterstial, public IRewardedAd, public IAdAvaliability {
public:
    MediationAds();
    ~MediationAds() override;
    MediationAds(const MediationAds&) = delete;
    MediationAds& operator=(const MediationAds&) = delete;

    bool IsInterstitialReady() const;
    bool IsRewardedVideoReady() const override;
    bool IsAdAvaliable(AdTypes type) const override;

    void ShowInterstitial(const std::string& placementID) override;
    void ShowRewarded(const std::string& placementId, AdCallback rwCompleted, AdCallback rwClosed) override;

private:
    void OnAdReward();
    void OnRewardedClosed();
    // Drops the stored callbacks and this show's subscriptions.
    void EndRewardedShow();

    AdCallback _rwRewarded;
    AdCallback _rwClosed;
    std::string _interstitialKey;
    std::string _rewardedKey;

    bool _rewardedShowOpen = false;
    Platform::Sdk::SdkEvent<>::Id _rewardSubscription = 0;
    ObserverAction _reloadInterstitial;
    ObserverAction2 _reloadInterstitialOnFailure;
    ObserverAction _reloadRewarded;
    ObserverAction2 _reloadRewardedOnFailure;
    ObserverAction _rewardedCloseHandler;
    ObserverAction2 _rewardedFailureHandler;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Routes advert requests to the interstitial, rewarded and banner providers, asking the limiter
 * first. At construction it can also hook itself to the win and fail events, so that finishing a
 * level requests an interstitial through the same ShowInterstitialAd path as a direct call. The
 * hooks capture this object, so the destructor has to take them off again.
 */
#include "toolkit/runtime/ads/AdManager.h"

#include "toolkit/runtime/ads/AdsLimiter.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/events/AdEventsNameCreator.h"

namespace Tarvo::TarvoToolKit::Runtime {

AdManager::AdManager(IInterstial* interstitialSystem, IRewardedAd* rewardedSystem, AdsLimiter* adsLimiter,
                     IBannerAd* bannerSystem)
    : _interstitialSystem(interstitialSystem),
      _rewardedSystem(rewardedSystem),
      _bannerSystem(bannerSystem),
      _adsLimiter(adsLimiter) {
    // Without loaded settings the flag stays false and no level event is hooked.
    if (SDKSettings* settings = SDKSettings::Instance()) {
        _useAutoInter = settings->adsSettings().automaticInterOnComleteLevel;
    }
    if (_useAutoInter) {
        _onWin = MakeObserverAction([this](const std::string& /*name*/, const ObserverValue& /*level*/) {
            ShowInterstitialAd("OnWinScreen");
        });
        _onFail = MakeObserverAction([this](const std::string& /*name*/, const ObserverValue& /*level*/) {
            ShowInterstitialAd("OnLoseScreen");
        });
        // The same action objects stay in members because RemoveAction in the destructor needs
        // them.
        EventsObserver::Instance().RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Win), _onWin);
        EventsObserver::Instance().RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Fail), _onFail);
    }
}

AdManager::~AdManager() {
    if (!_useAutoInter) {
        return;
    }
    // The observer may already be gone at teardown; then there is nothing left to remove from.
    if (EventsObserver* observer = EventsObserver::TryInstance()) {
        observer->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Win), _onWin);
        observer->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Fail), _onFail);
    }
}

void AdManager::ShowInterstitialAd(const std::string& placementId) {
    // A missing limiter blocks interstitials, whereas rewarded adverts and the banner go ahead
    // without one.
    if (_adsLimiter == nullptr || !_adsLimiter->CanShowInter()) {
        return;
    }
    TarvoGamesLoger::DebugLog("Show Interstitial with placement id = " + placementId);
    if (_interstitialSystem != nullptr) {
        _interstitialSystem->ShowInterstitial(placementId);
    }
}

void AdManager::ShowRewardedAd(const std::string& placementId, AdCallback rwCompleted, AdCallback rwClosed) {
    // When the limiter refuses, neither callback runs.
    if (_adsLimiter != nullptr && !_adsLimiter->CanShowRW()) {
        return;
    }
    TarvoGamesLoger::DebugLog("Show Rewarded with placement id = " + placementId);
    if (_rewardedSystem != nullptr) {
        _rewardedSystem->ShowRewarded(placementId, std::move(rwCompleted), std::move(rwClosed));
    }
}

void AdManager::ShowBanner() {
    if (_adsLimiter != nullptr && !_adsLimiter->CanShowBanner()) {
        return;
    }
    if (_bannerSystem != nullptr) {
        _bannerSystem->ShowBanner();
    }
}

void AdManager::HideBanner() {
    // Hiding skips the limiter, and a banner that is not visible gets no hide call.
    if (_bannerSystem != nullptr && _bannerSystem->IsBannerVisible()) {
        _bannerSystem->HideBanner();
    }
}

bool AdManager::IsRewardedVideoReady() const {
    return _rewardedSystem != nullptr && _rewardedSystem->IsRewardedVideoReady();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

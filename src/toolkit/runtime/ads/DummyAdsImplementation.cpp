/*
 * Stands in for an advert provider by logging each request and finishing it within the same call.
 * Triggers obtained from the observer at construction let it report shown and hidden for the
 * placement, in that order. Banner calls just flip a flag.
 */
#include "toolkit/runtime/ads/DummyAdsImplementation.h"

#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/events/AdEventsNameCreator.h"

namespace Tarvo::TarvoToolKit::Runtime {

DummyAdsImplementation::DummyAdsImplementation() {
    EventsObserver& observer = EventsObserver::Instance();
    // A refused add leaves its trigger empty, which is why every use below tests the trigger
    // first.
    _interstitialShown =
        observer.AddEvent(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Shown));
    _rewardedShown = observer.AddEvent(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Shown));
    _interstitialHiden =
        observer.AddEvent(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden));
    _rewardedHiden = observer.AddEvent(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden));
}

void DummyAdsImplementation::ShowInterstitial(const std::string& placementID) {
    TarvoGamesLoger::DebugLog("Show Dummy inter " + placementID);
    if (_interstitialShown) {
        _interstitialShown(placementID, {});
    }
    // The hidden event goes out right after the shown one, since there is no advert to wait for.
    if (_interstitialHiden) {
        _interstitialHiden(placementID, {});
    }
}

void DummyAdsImplementation::ShowRewarded(const std::string& placementId, AdCallback rwCompleted,
                                          AdCallback rwClosed) {
    TarvoGamesLoger::DebugLog("Show Dummy rw " + placementId);
    // Both callbacks finish before the events are raised, so listeners hear of the show after the
    // reward has been handled.
    if (rwClosed) {
        rwClosed();
    }
    if (rwCompleted) {
        rwCompleted();
    }
    if (_rewardedShown) {
        _rewardedShown(placementId, {});
    }
    if (_rewardedHiden) {
        _rewardedHiden(placementId, {});
    }
}

void DummyAdsImplementation::ShowBanner() {
    TarvoGamesLoger::DebugLog("Show Dummy banner");
    _isBannerVisible = true;
}

void DummyAdsImplementation::HideBanner() {
    TarvoGamesLoger::DebugLog("Hide Dummy banner");
    _isBannerVisible = false;
}

}  // namespace Tarvo::TarvoToolKit::Runtime

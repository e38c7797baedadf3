/*
 * Shows interstitials and rewarded adverts through the mediation service and keeps the next one
 * loading. Reload actions stay registered for the object's whole life and request a new advert
 * after a close or failure. A rewarded show adds its own reward subscription and its own close and
 * failure handlers, which EndRewardedShow removes together with the stored callbacks. One rewarded
 * show can be open at a time, tracked by a flag that ShowRewarded sets and EndRewardedShow clears.
 */
#include "toolkit/runtime/ads/MediationAds.h"

#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"
#include "toolkit/runtime/events/AdEventsNameCreator.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

// Looked up afresh on each use rather than cached, because the environment or its services can be
// absent; callers must handle null.
Platform::Sdk::AdMediation* Mediation() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    return environment != nullptr && environment->Services != nullptr ? &environment->Services->Ads()
                                                                      : nullptr;
}

std::string Name(AdTypes type, AdActionsEnum action) {
    return AdEventsNameCreator::GetName(type, action);
}

}  // namespace

MediationAds::MediationAds() {
    // Without loaded settings both keys stay empty strings.
    if (SDKSettings* settings = SDKSettings::Instance()) {
        _interstitialKey = settings->GetKey("MAX_InterKey");
        _rewardedKey = settings->GetKey("MAX_RewardedKey");
    }
    // The loaders capture this object and read the key when they run. The actions below hold
    // copies of them, so the destructor must remove those actions.
    auto loadInterstitial = [this] {
        if (auto* ads = Mediation()) {
            ads->LoadInterstitial(_interstitialKey);
        }
    };
    auto loadRewarded = [this] {
        if (auto* ads = Mediation()) {
            ads->LoadRewardedAd(_rewardedKey);
        }
    };
    _reloadInterstitial = MakeObserverAction(
        [loadInterstitial](const std::string&, const ObserverValue&) { loadInterstitial(); });
    // Failure events carry two parameters, hence the separate two-parameter action type beside the
    // one used for closes.
    _reloadInterstitialOnFailure =
        MakeObserverAction2([loadInterstitial](const std::string&, const ObserverValue&,
                                               const ObserverValue&) { loadInterstitial(); });
    _reloadRewarded =
        MakeObserverAction([loadRewarded](const std::string&, const ObserverValue&) { loadRewarded(); });
    _reloadRewardedOnFailure = MakeObserverAction2(
        [loadRewarded](const std::string&, const ObserverValue&, const ObserverValue&) { loadRewarded(); });
    // Created once here but registered per show, so that ShowRewarded and EndRewardedShow add and
    // remove the same action objects.
    _rewardedCloseHandler =
        MakeObserverAction([this](const std::string&, const ObserverValue&) { OnRewardedClosed(); });
    _rewardedFailureHandler =
        MakeObserverAction2([this](const std::string&, const ObserverValue&, const ObserverValue&) {
            if (_rewardedShowOpen) {
                TarvoGamesLoger::DebugError("Rewarded advert failed to display; its callbacks are dropped");
                EndRewardedShow();
            }
        });

    EventsObserver& observer = EventsObserver::Instance();
    observer.RegisterAction(Name(AdTypes::Interstitial, AdActionsEnum::Failed), _reloadInterstitialOnFailure);
    observer.RegisterAction(Name(AdTypes::Interstitial, AdActionsEnum::Hiden), _reloadInterstitial);
    observer.RegisterAction(Name(AdTypes::Rewarded, AdActionsEnum::Failed), _reloadRewardedOnFailure);
    observer.RegisterAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), _reloadRewarded);
}

MediationAds::~MediationAds() {
    // An id of 0 means no reward subscription is held.
    if (auto* ads = Mediation(); ads != nullptr && _rewardSubscription != 0) {
        ads->Rewarded.ReceivedReward.Unsubscribe(_rewardSubscription);
    }
    if (EventsObserver* observer = EventsObserver::TryInstance()) {
        observer->RemoveAction(Name(AdTypes::Interstitial, AdActionsEnum::Failed),
                               _reloadInterstitialOnFailure);
        observer->RemoveAction(Name(AdTypes::Interstitial, AdActionsEnum::Hiden), _reloadInterstitial);
        observer->RemoveAction(Name(AdTypes::Rewarded, AdActionsEnum::Failed), _reloadRewardedOnFailure);
        observer->RemoveAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), _reloadRewarded);
        // The per-show handlers are registered only while a show is open, so they need removing
        // only then.
        if (_rewardedShowOpen) {
            observer->RemoveAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), _rewardedCloseHandler);
            observer->RemoveAction(Name(AdTypes::Rewarded, AdActionsEnum::Failed), _rewardedFailureHandler);
        }
    }
}

bool MediationAds::IsInterstitialReady() const {
    const auto* ads = Mediation();
    // Initialization is checked before the ad unit is queried, and a missing mediation counts as
    // not ready.
    return ads != nullptr && ads->IsInitialized() && ads->IsInterstitialReady(_interstitialKey);
}

bool MediationAds::IsRewardedVideoReady() const {
    const auto* ads = Mediation();
    return ads != nullptr && ads->IsInitialized() && ads->IsRewardedAdReady(_rewardedKey);
}

bool MediationAds::IsAdAvaliable(AdTypes type) const {
    switch (type) {
        case AdTypes::Interstitial:
            return IsInterstitialReady();
        case AdTypes::Rewarded:
            return IsRewardedVideoReady();
        case AdTypes::Banner:
            // This class provides no banner.
            return false;
    }
    // Reached only by a value outside the enum's named ones.
    return false;
}

void MediationAds::ShowInterstitial(const std::string& placementID) {
    const bool ready = IsInterstitialReady();
    TarvoGamesLoger::DebugLog(std::string("ShownInter ") + (ready ? "True" : "False"));
    if (ready) {
        // The mediation is non-null here, since readiness has just required it.
        Mediation()->ShowInterstitial(_interstitialKey, placementID);
    }
}

void MediationAds::ShowRewarded(const std::string& placementId, AdCallback rwCompleted, AdCallback rwClosed) {
    if (!IsRewardedVideoReady()) {
        return;
    }
    if (_rewardedShowOpen) {
        // The open show's callbacks must not be replaced by another caller's.
        TarvoGamesLoger::DebugError("Rewarded advert requested while another is open; ignored");
        return;
    }
    Platform::Sdk::AdMediation* ads = Mediation();
    ads->ShowRewardedAd(_rewardedKey, placementId);
    _rwRewarded = std::move(rwCompleted);
    _rwClosed = std::move(rwClosed);
    // From here until EndRewardedShow runs, further rewarded requests are refused.
    _rewardedShowOpen = true;
    // The id is kept so that this show's subscription can be ended with it.
    _rewardSubscription =
        ads->Rewarded.ReceivedReward.Subscribe([this](const std::string&, const Platform::Sdk::AdReward&,
                                                      const Platform::Sdk::AdInfo&) { OnAdReward(); });
    EventsObserver& observer = EventsObserver::Instance();
    // These join the permanent reload actions on the same two events, so one close both ends the
    // show and requests the next advert.
    observer.RegisterAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), _rewardedCloseHandler);
    observer.RegisterAction(Name(AdTypes::Rewarded, AdActionsEnum::Failed), _rewardedFailureHandler);
}

void MediationAds::OnAdReward() {
    // Taken out of the member before the call so that a second reward report in the same show
    // finds nothing to run. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    AdCallback rewarded = std::move(_rwRewarded);
    _rwRewarded = nullptr;
    if (rewarded) {
        rewarded();
    }
}

void MediationAds::OnRewardedClosed() {
    // The close callback is saved first, because EndRewardedShow clears it, and runs last, when
    // the show is no longer open. A callback that requests another rewarded advert is therefore
    // not refused on account of this one.
    AdCallback closed = std::move(_rwClosed);
    EndRewardedShow();
    if (closed) {
        closed();
    }
}

// Shared ending for a close and a display failure; it runs no callback itself, so a caller that
// wants one must move it out beforehand.
void MediationAds::EndRewardedShow() {
    _rwRewarded = nullptr;
    _rwClosed = nullptr;
    _rewardedShowOpen = false;
    if (auto* ads = Mediation(); ads != nullptr && _rewardSubscription != 0) {
        ads->Rewarded.ReceivedReward.Unsubscribe(_rewardSubscription);
    }
    // Reset even when the mediation is gone, so that a stale id is not used later.
    _rewardSubscription = 0;
    EventsObserver& observer = EventsObserver::Instance();
    observer.RemoveAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), _rewardedCloseHandler);
    observer.RemoveAction(Name(AdTypes::Rewarded, AdActionsEnum::Failed), _rewardedFailureHandler);
}

}  // namespace Tarvo::TarvoToolKit::Runtime

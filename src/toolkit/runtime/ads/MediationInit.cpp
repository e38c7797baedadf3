/*
 * Connects the mediation SDK's advert callbacks to named events of the events observer, and drives
 * the banner. Initilize works in a fixed order: observer events first, then the callback
 * subscriptions, then the privacy flags and the SDK key, and only then the SDK's start;
 * OnSdkInitialized carries on when the SDK calls back. The subscribed handlers refer to this
 * object's triggers, so each subscription leaves an undo closure in a list that the destructor
 * runs. The mediation and the ad unit keys are looked up afresh at each use, not stored.
 */
#include "toolkit/runtime/ads/MediationInit.h"

#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/ads/AdManager.h"
#include "toolkit/runtime/core/KeyFingerprint.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/TarvoToolKit.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"
#include "toolkit/runtime/events/AdEventsNameCreator.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

// Null when there is no current environment or it has no services; callers test the pointer before
// use.
Platform::Sdk::AdMediation* Mediation() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    return environment != nullptr && environment->Services != nullptr ? &environment->Services->Ads()
                                                                      : nullptr;
}

// With no settings instance the result is an empty string, so callers need no null check of their
// own.
std::string Key(const char* name) {
    SDKSettings* settings = SDKSettings::Instance();
    return settings != nullptr ? settings->GetKey(name) : std::string{};
}

// Forwards an SDK callback to a hub trigger; a refused add left the trigger empty, and then nothing is
// raised.
template <typename Event, typename Handler>
void Connect(Event& event, Handler handler, std::vector<std::function<void()>>& unsubscribe) {
    // The handler is moved into the event; the returned id is what later identifies it for
    // removal.
    const auto id = event.Subscribe(std::move(handler));
    // The closure holds the id by value but the event by reference, so the event has to outlive
    // its entry in the list.
    unsubscribe.emplace_back([&event, id] { event.Unsubscribe(id); });
}

}  // namespace

// The handlers point into this object, so they are removed while its members still exist; a
// callback arriving later would otherwise use destroyed triggers. The SDK's events must still be
// alive at this point.
MediationInit::~MediationInit() {
    for (auto& undo : _unsubscribe) {
        undo();
    }
}

void MediationInit::Initilize() {
    using Platform::Sdk::AdErrorInfo;
    using Platform::Sdk::AdInfo;
    using Platform::Sdk::AdReward;
    EventsObserver& observer = EventsObserver::Instance();
    auto name = [](AdTypes type, AdActionsEnum action) { return AdEventsNameCreator::GetName(type, action); };
    // The events are added before the check for services, so the observer is asked for them even
    // when the mediation cannot start.
    _interstitialShown = observer.AddEvent(name(AdTypes::Interstitial, AdActionsEnum::Shown));
    _interstitialHiden = observer.AddEvent(name(AdTypes::Interstitial, AdActionsEnum::Hiden));
    // Failures and rewards use AddEvent2 because their callbacks carry three arguments (ad unit,
    // error or reward, advert info); the other events carry two.
    _interstitialFailed = observer.AddEvent2(name(AdTypes::Interstitial, AdActionsEnum::Failed));
    _interstitialClicked = observer.AddEvent(name(AdTypes::Interstitial, AdActionsEnum::Clicked));
    _rewardedShown = observer.AddEvent(name(AdTypes::Rewarded, AdActionsEnum::Shown));
    _rewardedHiden = observer.AddEvent(name(AdTypes::Rewarded, AdActionsEnum::Hiden));
    _rewardedFailed = observer.AddEvent2(name(AdTypes::Rewarded, AdActionsEnum::Failed));
    _rewardedRewardRecieved = observer.AddEvent2(name(AdTypes::Rewarded, AdActionsEnum::RewardRecieved));
    _rewardedClicked = observer.AddEvent(name(AdTypes::Rewarded, AdActionsEnum::Clicked));

    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    Platform::Sdk::AdMediation* ads = Mediation();
    if (ads == nullptr || environment == nullptr) {
        TarvoGamesLoger::DebugError("Ad mediation cannot start: no services");
        return;
    }
    // The returned handler captures the trigger member that was passed in, not a copy. It
    // therefore stays valid after raise2 returns, but only as long as this object lives.
    auto raise2 = [](const ObserverTrigger& trigger) {
        return [&trigger](const std::string& adUnit, const AdInfo& info) {
            if (trigger) {
                trigger(adUnit, info);
            }
        };
    };
    auto raiseFailed = [](const ObserverTrigger2& trigger) {
        return [&trigger](const std::string& adUnit, const AdErrorInfo& error, const AdInfo& info) {
            if (trigger) {
                trigger(adUnit, error, info);
            }
        };
    };
    Connect(ads->Interstitial.Displayed, raise2(_interstitialShown), _unsubscribe);
    Connect(ads->Interstitial.Hidden, raise2(_interstitialHiden), _unsubscribe);
    Connect(ads->Interstitial.DisplayFailed, raiseFailed(_interstitialFailed), _unsubscribe);
    Connect(ads->Interstitial.Clicked, raise2(_interstitialClicked), _unsubscribe);
    Connect(ads->Rewarded.Displayed, raise2(_rewardedShown), _unsubscribe);
    Connect(ads->Rewarded.Hidden, raise2(_rewardedHiden), _unsubscribe);
    Connect(ads->Rewarded.DisplayFailed, raiseFailed(_rewardedFailed), _unsubscribe);
    // The reward handler is written out because its second argument is an AdReward, which fits
    // neither raise2 nor raiseFailed.
    Connect(
        ads->Rewarded.ReceivedReward,
        [this](const std::string& adUnit, const AdReward& reward, const AdInfo& info) {
            if (_rewardedRewardRecieved) {
                _rewardedRewardRecieved(adUnit, reward, info);
            }
        },
        _unsubscribe);
    Connect(ads->Rewarded.Clicked, raise2(_rewardedClicked), _unsubscribe);

    // Consent is recorded at every start-up without a dialog.
    if (environment->Store != nullptr) {
        environment->Store->SetInt(ACCEPTED_CONSENT_KEY, 1);
    }
    // Without a settings instance the privacy flags below keep the defaults of AdsSettings.
    AdsSettings adsSettings;
    if (SDKSettings* settings = SDKSettings::Instance()) {
        adsSettings = settings->adsSettings();
    }
    ads->SetHasUserConsent(true);
    ads->SetIsAgeRestrictedUser(adsSettings.AgeRestrictedUser);
    ads->SetDoNotSell(adsSettings.DoNotSell);
    // Subscribed before InitializeSdk is called, so that an initialised callback raised during
    // that call is not missed.
    Connect(
        ads->SdkInitialized, [this] { OnSdkInitialized(); }, _unsubscribe);
    ads->SetSdkKey(Key("MAX_SdkKey"));
    ads->InitializeSdk();
    ads->LoadRewardedAd(Key("MAX_RewardedKey"));
    ads->LoadInterstitial(Key("MAX_InterKey"));
    ads->LoadBanner(Key("MAX_BannerKey"));
}

// Runs from the SDK's initialised callback and looks the mediation up again, since no pointer is
// kept from Initilize.
void MediationInit::OnSdkInitialized() {
    Platform::Sdk::AdMediation* ads = Mediation();
    if (ads == nullptr) {
        return;
    }
    const std::string interstitialKey = Key("MAX_InterKey");
    // The log gets a fingerprint of each key; the full key goes only to the SDK.
    TarvoGamesLoger::DebugLog("Initialize Inter with ad unit = " + KeyFingerprint(interstitialKey));
    ads->LoadInterstitial(interstitialKey);
    const std::string rewardedKey = Key("MAX_RewardedKey");
    TarvoGamesLoger::DebugLog("Initialize Rewarded Ad with ad unit = " + KeyFingerprint(rewardedKey));
    ads->LoadRewardedAd(rewardedKey);
    const std::string bannerKey = Key("MAX_BannerKey");
    TarvoGamesLoger::DebugLog("Initialize Banner with ad unit = " + KeyFingerprint(bannerKey));
    // The banner has to be created first: the colour call, and the show call that follows through
    // the manager, address it by the same key.
    ads->CreateBanner(bannerKey, Platform::Sdk::BannerPosition::BottomCenter);
    ads->SetBannerBackgroundColor(bannerKey, Platform::Sdk::BANNER_BLACK);
    // Showing goes through the toolkit's manager, not through this object's own ShowBanner; with
    // no manager, the show step is skipped.
    if (AdManager* manager = TarvoToolKit::Instance().adManager()) {
        manager->ShowBanner();
    }
}

// The flag records the last request, not what the SDK displays: it becomes true even when there is
// no mediation to ask. HideBanner clears it in the same way.
void MediationInit::ShowBanner() {
    if (Platform::Sdk::AdMediation* ads = Mediation()) {
        ads->ShowBanner(Key("MAX_BannerKey"));
    }
    _isBannerVisible = true;
}

void MediationInit::HideBanner() {
    if (Platform::Sdk::AdMediation* ads = Mediation()) {
        ads->HideBanner(Key("MAX_BannerKey"));
    }
    _isBannerVisible = false;
}

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Holds interstitials back until the player has progressed far enough and the last advert is long
 * enough ago. Settings give the starting thresholds and remote values then replace them, at once
 * and on each handler update. Observer events feed the running state: a started level sets the
 * current level, and a closed advert restarts the cooldown and records which kind it was.
 * CanShowInter combines the progress rule with the cooldown, reading the toolkit's clock at the
 * time of the call.
 */
#include "toolkit/runtime/ads/AdsLimiter.h"

#include <algorithm>

#include "devutilities/variables/Balance.h"
#include "platform/engine/KeyValueStore.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/TextParsing.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"
#include "toolkit/runtime/events/AdEventsNameCreator.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigsHandler.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

// Whole seconds from `from` to `to`, truncated.
std::int64_t WholeSeconds(Platform::DateTime from, Platform::DateTime to) {
    // Integer division drops the fraction: 30.9 seconds count as 30.
    return (to - from).Ticks / Platform::TimeSpan::TICKS_PER_SECOND;
}

// Null when no environment is set or it carries no store, so callers must check.
Platform::IKeyValueStore* Store() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    return environment != nullptr ? environment->Store : nullptr;
}

}  // namespace

AdsLimiter::AdsLimiter(RemoteConfigsHandler* handler) {
    // Virtual calls from the constructor reach this class's own versions, which is what construction needs.
    AdsLimiter::InitValues();
    AdsLimiter::InitEvents();
    // Runs last because the remote values overwrite the settings that InitValues loaded and use
    // them as fallbacks.
    AdsLimiter::Init(handler);
}

AdsLimiter::~AdsLimiter() {
    // The update callback and the observer actions all capture this object, so each must be
    // detached before its members go.
    _updateRegistration.Reset();
    if (EventsObserver* observer = EventsObserver::TryInstance()) {
        observer->RemoveAction(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden),
                               _onInterHiden);
        observer->RemoveAction(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden),
                               _onRewardedHiden);
        observer->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Start), _onLevelStarted);
    }
}

void AdsLimiter::InitValues() {
    const Platform::DateTime now = ToolkitEnvironment::Now();
    // The cooldown starts as if an interstitial closed one initial cooldown ago.
    _lastAdTime = now.AddSeconds(-static_cast<double>(_interstitialCD_aInter));
    _startUpTime = now;
    // When no settings are loaded, the defaults of a fresh AdsSettings apply.
    AdsSettings settings;
    if (SDKSettings* loaded = SDKSettings::Instance()) {
        settings = loaded->adsSettings();
    }
    _useMinLevels = settings.useMinLevels;
    _minLevelToShowAd = settings.minLevelToShowAd;
    _minPlaytimeToShowAd = settings.minPlaytimeToShowAd;
    _interstitialCD_aInter = settings.interstitialCD_aInter;
    _interstitialCD_aRewarded = settings.interstitialCD_aRewarded;
}

void AdsLimiter::InitEvents() {
    _onInterHiden =
        MakeObserverAction([this](const std::string& n, const ObserverValue& p) { OnInterHiden(n, p); });
    _onRewardedHiden =
        MakeObserverAction([this](const std::string& n, const ObserverValue& p) { OnRewardedHiden(n, p); });
    _onLevelStarted =
        MakeObserverAction([this](const std::string& n, const ObserverValue& p) { OnLevelStarted(n, p); });
    EventsObserver& observer = EventsObserver::Instance();
    observer.RegisterAction(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden),
                            _onInterHiden);
    observer.RegisterAction(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden),
                            _onRewardedHiden);
    observer.RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Start), _onLevelStarted);
}

void AdsLimiter::Init(RemoteConfigsHandler* handler) {
    // Dropping the old registration first keeps a previous handler from calling in after the
    // switch; a null handler leaves the limiter on the values it has.
    _updateRegistration.Reset();
    _handler = handler;
    if (_handler != nullptr) {
        _updateRegistration = _handler->RegisterUpdateScoped([this] { UpdateConfigs(); });
    }
    // Applies values the handler already holds, without waiting for its next update.
    UpdateConfigs();
}

// The field's present value goes along as the fallback, and text that does not parse as a 32-bit
// integer leaves the field alone. Needs a non-null handler, which UpdateConfigs checks before
// calling.
void AdsLimiter::ReadRemote(const char* key, std::int32_t& field) {
    if (auto value = TryParseInt32(_handler->GetValue(key, std::to_string(field)))) {
        field = *value;
    }
}

void AdsLimiter::UpdateConfigs() {
    if (_handler == nullptr) {
        return;
    }
    ReadRemote("inters_cd", _interstitialCD_aInter);
    ReadRemote("inters_cd_rv", _interstitialCD_aRewarded);
    ReadRemote("inters_level", _minLevelToShowAd);
    ReadRemote("inters_seconds", _minPlaytimeToShowAd);
    if (auto value = TryParseInt32(_handler->GetValue("inters_uselvls", _useMinLevels ? "1" : "0"))) {
        // Just the number 1 selects the level rule; another number selects the play-time rule, and
        // unparsable text keeps the present choice.
        _useMinLevels = *value == 1;
    }
}

// Adds the whole seconds since the last count to the stored total and moves the count's start
// forward, so asking also writes. For example, a check 2.7 seconds after the start adds 2 and
// leaves 0.7 pending; a check at 3.1 seconds then adds 1 more.
std::int32_t AdsLimiter::PlayedTime() {
    const Platform::DateTime now = ToolkitEnvironment::Now();
    Platform::IKeyValueStore* store = Store();
    const std::int32_t stored = store != nullptr ? store->GetInt(PLAYED_TIME_KEY, 0) : 0;
    const std::int64_t slice = WholeSeconds(_startUpTime, now);
    if (slice < 0) {
        // A wall clock set back must not take play time away.
        _startUpTime = now;
    } else {
        // Only the whole seconds counted move the slice's start, so frequent checks do not drop the
        // fractions and play time still grows.
        _startUpTime = _startUpTime + Platform::TimeSpan{slice * Platform::TimeSpan::TICKS_PER_SECOND};
    }
    // Held to 0..INT32_MAX, a negative stored time counting as 0.
    const std::int32_t total =
        DevUtilities::ScriptableVariables::AddToBalance(stored, std::max<std::int64_t>(0, slice));
    if (store != nullptr) {
        store->SetInt(PLAYED_TIME_KEY, total);
    }
    return total;
}

bool AdsLimiter::IsFirstInterAvaliable() {
    // One rule applies at a time. With a minimum of 2, level 1 is held back and level 2 passes;
    // the play-time total is neither read nor updated while the level rule is in force.
    if (_useMinLevels) {
        return _curLevel >= _minLevelToShowAd;
    }
    return PlayedTime() >= _minPlaytimeToShowAd;
}

bool AdsLimiter::IsInterOffCD() {
    // The kind of the last closed advert picks the cooldown. Since the comparison is strict on
    // truncated seconds, a cooldown of 0 still needs one whole second to pass.
    const std::int32_t cooldown = _lastAdIsInter ? _interstitialCD_aInter : _interstitialCD_aRewarded;
    return cooldown < WholeSeconds(_lastAdTime, ToolkitEnvironment::Now());
}

bool AdsLimiter::CanShowInter() {
    // The progress rule comes first, so under the play-time rule each call updates the stored time
    // even when the cooldown then refuses.
    return IsFirstInterAvaliable() && IsInterOffCD();
}

bool AdsLimiter::CanShowRW() {
    return true;
}

bool AdsLimiter::CanShowBanner() {
    return true;
}

void AdsLimiter::OnInterHiden(const std::string& /*name*/, const ObserverValue& /*parameter*/) {
    _lastAdIsInter = true;
    // The cooldown runs from the close, so time spent watching the advert does not count towards
    // it.
    _lastAdTime = ToolkitEnvironment::Now();
}

void AdsLimiter::OnRewardedHiden(const std::string& /*name*/, const ObserverValue& /*parameter*/) {
    _lastAdIsInter = false;
    _lastAdTime = ToolkitEnvironment::Now();
}

void AdsLimiter::OnLevelStarted(const std::string& /*name*/, const ObserverValue& parameter) {
    // The event's parameter is read as text; if it is not a number, the previous level stands.
    // Before the first start event the level is 0.
    if (auto level = TryParseInt32(ToText(parameter))) {
        _curLevel = *level;
    }
}

}  // namespace Tarvo::TarvoToolKit::Runtime

#pragma once

#include <cstdint>
#include <string>

#include "devutilities/Event.h"
#include "platform/engine/DateTime.h"
#include "toolkit/runtime/events/EventsObserver.h"

namespace Tarvo::TarvoToolKit::Runtime {

class RemoteConfigsHandler;

// Decides whether an interstitial may show now: first by the level rule (the last started level is at
// least minLevelToShowAd) or the play-time rule (seconds of play summed across launches under
// "playedTime"), then by the cooldown since the last advert closed, which is strict: with a cooldown of 30,
// 31 whole seconds must have passed. Thresholds come from the settings, overridden by the remote keys
// "inters_cd", "inters_cd_rv", "inters_level", "inters_seconds" and "inters_uselvls" whenever the handler
// reports new values. Rewarded adverts and the banner are never held back. Main thread only.
class AdsLimiter {
public:
    static constexpr const char* PLAYED_TIME_KEY = "playedTime";

    explicit AdsLimiter(RemoteConfigsHandler* handler);
    virtual ~AdsLimiter();
    AdsLimiter(const AdsLimiter&) = delete;
    AdsLimiter& operator=(const AdsLimiter&) = delete;

    virtual void UpdateConfigs();
    virtual void Init(RemoteConfigsHandler* handler);
    virtual void InitValues();
    virtual void InitEvents();
    virtual bool IsFirstInterAvaliable();
    virtual bool IsInterOffCD();
    virtual bool CanShowInter();
    virtual bool CanShowRW();
    virtual bool CanShowBanner();

    // For inspection.
    bool UseMinLevels() const { return _useMinLevels; }
    std::int32_t MinLevelToShowAd() const { return _minLevelToShowAd; }
    std::int32_t MinPlaytimeToShowAd() const { return _minPlaytimeToShowAd; }
    std::int32_t InterstitialCooldownAfterInter() const { return _interstitialCD_aInter; }
    std::int32_t InterstitialCooldownAfterRewarded() const { return _interstitialCD_aRewarded; }
    std::int32_t CurrentLevel() const { return _curLevel; }
    bool LastAdIsInter() const { return _lastAdIsInter; }
    Platform::DateTime LastAdTime() const { return _lastAdTime; }

private:
    void OnInterHiden(const std::string& name, const ObserverValue& parameter);
    void OnRewardedHiden(const std::string& name, const ObserverValue& parameter);
    void OnLevelStarted(const std::string& name, const ObserverValue& parameter);
    // Play time so far, stored back under "playedTime".
    std::int32_t PlayedTime();
    void ReadRemote(const char* key, std::int32_t& field);

    bool _useMinLevels = true;
    std::int32_t _minLevelToShowAd = 2;
    std::int32_t _minPlaytimeToShowAd = 120;
    std::int32_t _interstitialCD_aInter = 30;
    std::int32_t _interstitialCD_aRewarded = 30;
    Platform::DateTime _startUpTime;
    std::int32_t _curLevel = 0;
    bool _lastAdIsInter = true;
    Platform::DateTime _lastAdTime;
    RemoteConfigsHandler* _handler = nullptr;

    DevUtilities::ScopedSubscription _updateRegistration;
    ObserverAction _onInterHiden;
    ObserverAction _onRewardedHiden;
    ObserverAction _onLevelStarted;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

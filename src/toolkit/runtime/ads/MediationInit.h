#pragma once

#include <functional>
#include <vector>

#include "toolkit/runtime/ads/IBannerAd.h"
#include "toolkit/runtime/core/ISDKInit.h"
#include "toolkit/runtime/events/EventsObserver.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The ad mediation's start-up and the banner provider. It adds the advert events to the events observer
// and connects them to the mediation's callbacks, records consent ("AcceptedConcent" = 1) without showing a
// dialog, passes the privacy flags, initialises the SDK with "MAX_SdkKey" and asks for the first adverts.
// Once the SDK reports it is initialised it loads again, creates the bottom-centre banner and shows it.
class MediationInit final : public ISDKInit, public IBannerAd {
public:
    static constexpr const char* ACCEPTED_CONSENT_KEY = "AcceptedConcent";

    MediationInit() = default;
    ~MediationInit() override;
    MediationInit(const MediationInit&) = delete;
    MediationInit& operator=(const MediationInit&) = delete;

    void Initilize() override;

    bool IsBannerVisible() const override { return _isBannerVisible; }
    void ShowBanner() override;
    void HideBanner() override;

private:
    void OnSdkInitialized();

    bool _isBannerVisible = false;
    ObserverTrigger _interstitialShown;
    ObserverTrigger _interstitialHiden;
    ObserverTrigger2 _interstitialFailed;
    ObserverTrigger _interstitialClicked;
    ObserverTrigger _rewardedShown;
    ObserverTrigger _rewardedHiden;
    ObserverTrigger2 _rewardedFailed;
    ObserverTrigger2 _rewardedRewardRecieved;
    ObserverTrigger _rewardedClicked;
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/sdk/AdMediationTypes.h"
#include "platform/sdk/IAdPresenter.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SdkEvent.h"

namespace Platform::Sdk {

class SecretRegistry;

struct AdMediationOptions {
    // Real seconds from InitializeSdk to the initialised callback.
    double InitDelaySeconds = 0.5;
    // Real seconds from a load request to its loaded or load-failed callback.
    double LoadDelaySeconds = 1.0;
    // Share of loads that fill, 0 to 1; the rest fail with NoFill.
    double FillRate = 1.0;
    // Share of shows of a ready advert that fail to display, 0 to 1.
    double DisplayFailRate = 0.0;
    // Seeds the draws of the two rates, so a run is repeatable.
    std::uint32_t Seed = 1;
    std::string NetworkName = "Local Test Network";
    double InterstitialRevenue = 0.012;
    double RewardedRevenue = 0.025;
    double BannerRevenue = 0.0008;
    AdReward Reward{"reward", 1};
};

using AdInfoEvent = SdkEvent<const std::string&, const AdInfo&>;

// How a banner stands, for the window to draw it.
struct BannerState {
    std::string AdUnit;
    BannerPosition Position = BannerPosition::BottomCenter;
    BannerColor Background = BANNER_BLACK;
    bool Visible = false;
    bool Loaded = false;
};

// The ad mediation service, on this machine. It behaves as a mediation SDK does: consent and privacy flags,
// an SDK key and an initialisation that completes a little later, adverts loaded by ad-unit id with a fill
// rate, full-screen adverts shown through an IAdPresenter, a banner. Every callback comes on the main
// thread in a later dispatcher pass, never inside the call that caused it, in a real SDK's order:
// displayed, revenue paid, (clicked), reward received, hidden. A shown advert is used up; the caller loads
// the next one. Loads asked for before the SDK is initialised start when it is.
class AdMediation {
public:
    static constexpr std::string_view PLATFORM_NAME = "LocalAdMediation";

    struct FullscreenEvents {
        AdInfoEvent Loaded;
        SdkEvent<const std::string&, const AdErrorInfo&> LoadFailed;
        AdInfoEvent Displayed;
        SdkEvent<const std::string&, const AdErrorInfo&, const AdInfo&> DisplayFailed;
        AdInfoEvent Clicked;
        AdInfoEvent Hidden;
        AdInfoEvent RevenuePaid;
    };
    struct RewardedEvents : FullscreenEvents {
        SdkEvent<const std::string&, const AdReward&, const AdInfo&> ReceivedReward;
    };
    struct BannerEvents {
        AdInfoEvent Loaded;
        SdkEvent<const std::string&, const AdErrorInfo&> LoadFailed;
        AdInfoEvent Clicked;
        AdInfoEvent RevenuePaid;
    };

    AdMediation(SdkDispatcher& dispatcher, SecretRegistry& secrets, AdMediationOptions options,
                std::shared_ptr<IAdPresenter> presenter);
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    void SetHasUserConsent(bool consent) { _hasUserConsent = consent; }
    bool HasUserConsent() const { return _hasUserConsent; }
    void SetIsAgeRestrictedUser(bool restricted) { _ageRestricted = restricted; }
    bool IsAgeRestrictedUser() const { return _ageRestricted; }
    void SetDoNotSell(bool doNotSell) { _doNotSell = doNotSell; }
    bool IsDoNotSell() const { return _doNotSell; }

    void SetSdkKey(std::string_view key);
    // Without an SDK key the SDK reports an error and never initialises. Asking again does nothing.
    void InitializeSdk();
    bool IsInitialized() const { return _init == InitState::Initialized; }
    SdkEvent<> SdkInitialized;

    void LoadInterstitial(const std::string& adUnit);
    bool IsInterstitialReady(const std::string& adUnit) const;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement);

    void LoadRewardedAd(const std::string& adUnit);
    bool IsRewardedAdReady(const std::string& adUnit) const;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement);

    void LoadBanner(const std::string& adUnit);
    void CreateBanner(const std::string& adUnit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnit, BannerColor color);
    void ShowBanner(const std::string& adUnit);
    void HideBanner(const std::string& adUnit);
    std::optional<BannerState> GetBanner(const std::string& adUnit) const;
    std::vector<BannerState> Banners() const;
    // The player tapped a visible banner.
    void ClickBanner(const std::string& adUnit);

    void SetPresenter(std::shared_ptr<IAdPresenter> presenter) { _presenter = std::move(presenter); }
    bool IsShowingFullscreenAd() const { return _showing; }
    const AdMediationOptions& Options() const { return _options; }

    FullscreenEvents Interstitial;
    RewardedEvents Rewarded;
    BannerEvents Banner;
    BannerEvents MediumRectangle;

private:
    enum class InitState { NotStarted, Initializing, Initialized, Failed };
    enum class SlotState { Idle, WaitingForSdk, Loading, Ready, Showing };

    struct Slot {
        SlotState State = SlotState::Idle;
        AdInfo Info;
    };
    struct BannerSlot {
        BannerState View;
        bool Created = false;
        SlotState State = SlotState::Idle;
        bool RevenuePaidForLoad = false;
        AdInfo Info;
    };
    struct ShowSession {
        bool Displayed = false;
        bool Finished = false;
    };

    void Load(AdFormat format, const std::string& adUnit);
    void StartLoad(AdFormat format, const std::string& adUnit);
    void FinishLoad(AdFormat format, const std::string& adUnit);
    void Show(AdFormat format, const std::string& adUnit, const std::string& placement);
    void StartWaitingLoads();
    void PayBannerRevenue(BannerSlot& slot);
    bool Draw(double rate);
    AdInfo MakeInfo(AdFormat format, const std::string& adUnit);
    FullscreenEvents& EventsOf(AdFormat format);
    std::map<std::string, Slot>& SlotsOf(AdFormat format);
    const std::map<std::string, Slot>& SlotsOf(AdFormat format) const;
    // Runs `action` in a later dispatcher pass, unless this object has gone by then.
    void Later(std::function<void()> action);

    SdkDispatcher& _dispatcher;
    SecretRegistry& _secrets;
    AdMediationOptions _options;
    std::shared_ptr<IAdPresenter> _presenter;
    RandomGenerator _random;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    bool _hasUserConsent = false;
    bool _ageRestricted = false;
    bool _doNotSell = false;
    std::string _sdkKey;
    InitState _init = InitState::NotStarted;
    bool _showing = false;
    std::uint64_t _creativeCounter = 0;

    std::map<std::string, Slot> _interstitials;
    std::map<std::string, Slot> _rewarded;
    std::map<std::string, BannerSlot> _banners;
};

}  // namespace Platform::Sdk

/*
 * Simulates an ad mediation SDK with dispatcher timers and seeded random draws. A load moves an ad
 * unit's slot from Idle, by way of WaitingForSdk if the SDK is not up yet, to Loading; a timer
 * then makes it Ready or, without fill, Idle again. Show hands a Ready full-screen advert to the
 * presenter and turns its callbacks into events, with _showing shared by both full-screen formats
 * so that one runs at a time. Banners skip the presenter: their BannerState is read by whoever
 * draws them. Work queued on the dispatcher checks _alive first, so it does nothing once this
 * object is gone.
 */
#include "platform/sdk/AdMediation.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/sdk/SecretRegistry.h"

namespace Platform::Sdk {

// The seed is read from _options, not from the parameter, which has been moved from by then. This
// relies on _options being declared before _random in the class.
AdMediation::AdMediation(SdkDispatcher& dispatcher, SecretRegistry& secrets, AdMediationOptions options,
                         std::shared_ptr<IAdPresenter> presenter)
    : _dispatcher(dispatcher),
      _secrets(secrets),
      _options(std::move(options)),
      _presenter(std::move(presenter)),
      _random(_options.Seed) {}

AdMediation::~AdMediation() = default;

// The weak pointer expires together with _alive, so an action that captures `this` or a reference
// to one of the event members is dropped, not run, after destruction.
void AdMediation::Later(std::function<void()> action) {
    std::weak_ptr<int> alive = _alive;
    _dispatcher.Post([alive, action = std::move(action)] {
        if (!alive.expired()) {
            action();
        }
    });
}

void AdMediation::SetSdkKey(std::string_view key) {
    _secrets.Register(key);
    _sdkKey = key;
}

// Only the first call has an effect, and Failed is final, so the key has to be set before this is
// called.
void AdMediation::InitializeSdk() {
    if (_init != InitState::NotStarted) {
        return;
    }
    if (_sdkKey.empty()) {
        _init = InitState::Failed;
        Log::Error("Ad mediation: no SDK key is set; the SDK stays uninitialised");
        return;
    }
    _init = InitState::Initializing;
    std::weak_ptr<int> alive = _alive;
    _dispatcher.After(_options.InitDelaySeconds, [this, alive] {
        if (alive.expired()) {
            return;
        }
        _init = InitState::Initialized;
        Log::Debug("Ad mediation: SDK initialised");
        // Waiting loads start before the event is raised. A handler that asks for the same ad unit
        // again finds its slot Loading, and the request is dropped.
        StartWaitingLoads();
        SdkInitialized.Invoke();
    });
}

// The ends of the range are settled without taking a number, so rates of 0 and 1 leave the random
// sequence where it was. In between, a rate of 0.75 succeeds on a value of 0.5 and fails on 0.75.
bool AdMediation::Draw(double rate) {
    if (rate <= 0.0) {
        return false;
    }
    if (rate >= 1.0) {
        return true;
    }
    return static_cast<double>(_random.Value()) < rate;
}

// Each call takes the next creative number, shared by all formats: the first advert is
// "creative-1", and a rewarded one gets the network placement "local-REWARDED". Placement stays
// empty here; Show sets it on its own copy.
AdInfo AdMediation::MakeInfo(AdFormat format, const std::string& adUnit) {
    AdInfo info;
    info.AdUnitIdentifier = adUnit;
    info.Format = std::string(FormatCode(format));
    info.NetworkName = _options.NetworkName;
    info.NetworkPlacement = "local-" + std::string(FormatCode(format));
    info.CreativeIdentifier = "creative-" + std::to_string(++_creativeCounter);
    info.RevenuePrecision = "estimated";
    switch (format) {
        case AdFormat::Interstitial:
            info.Revenue = _options.InterstitialRevenue;
            break;
        case AdFormat::Rewarded:
            info.Revenue = _options.RewardedRevenue;
            break;
        case AdFormat::Banner:
        case AdFormat::MediumRectangle:
            info.Revenue = _options.BannerRevenue;
            break;
    }
    return info;
}

// For rewarded adverts this gives the base part of Rewarded, which has no ReceivedReward; Show
// raises that event on Rewarded itself. Every other format falls to Interstitial, so banners must
// be handled before calling this or SlotsOf.
AdMediation::FullscreenEvents& AdMediation::EventsOf(AdFormat format) {
    return format == AdFormat::Rewarded ? static_cast<FullscreenEvents&>(Rewarded) : Interstitial;
}

std::map<std::string, AdMediation::Slot>& AdMediation::SlotsOf(AdFormat format) {
    return format == AdFormat::Rewarded ? _rewarded : _interstitials;
}

const std::map<std::string, AdMediation::Slot>& AdMediation::SlotsOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? _rewarded : _interstitials;
}

void AdMediation::LoadInterstitial(const std::string& adUnit) {
    Load(AdFormat::Interstitial, adUnit);
}
void AdMediation::LoadRewardedAd(const std::string& adUnit) {
    Load(AdFormat::Rewarded, adUnit);
}
void AdMediation::LoadBanner(const std::string& adUnit) {
    Load(AdFormat::Banner, adUnit);
}

void AdMediation::Load(AdFormat format, const std::string& adUnit) {
    if (adUnit.empty()) {
        Log::Warning("Ad mediation: a " + std::string(FormatCode(format)) +
                     " load without an ad-unit id fails");
        const AdErrorInfo error{AdErrorCode::InvalidAdUnit, "no ad-unit id"};
        // Reported through Later, so that the caller does not get its failure event while still
        // inside the load call.
        Later([this, format, error] {
            if (format == AdFormat::Banner) {
                Banner.LoadFailed.Invoke(std::string{}, error);
            } else {
                EventsOf(format).LoadFailed.Invoke(std::string{}, error);
            }
        });
        return;
    }
    _secrets.Register(adUnit);
    SlotState* state = nullptr;
    if (format == AdFormat::Banner) {
        BannerSlot& slot = _banners[adUnit];
        slot.View.AdUnit = adUnit;
        state = &slot.State;
    } else {
        // operator[] creates an Idle slot the first time an ad unit is named. Map references stay
        // valid when other slots are added, so `state` can be kept.
        state = &SlotsOf(format)[adUnit].State;
    }
    // One advert per ad unit at a time: a request while one is on its way, ready or showing is dropped.
    if (*state != SlotState::Idle) {
        return;
    }
    // The slot only records the wish; StartWaitingLoads picks it up once initialisation completes.
    if (_init != InitState::Initialized) {
        *state = SlotState::WaitingForSdk;
        return;
    }
    StartLoad(format, adUnit);
}

// Gathers the waiting ad units first and starts them afterwards, so the maps are not being walked
// while StartLoad works on them. Rewarded adverts go first, then interstitials, then banners, each
// group in order of ad-unit id.
void AdMediation::StartWaitingLoads() {
    std::vector<std::pair<AdFormat, std::string>> waiting;
    for (auto format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
        for (auto& [adUnit, slot] : SlotsOf(format)) {
            if (slot.State == SlotState::WaitingForSdk) {
                waiting.emplace_back(format, adUnit);
            }
        }
    }
    for (auto& [adUnit, slot] : _banners) {
        if (slot.State == SlotState::WaitingForSdk) {
            waiting.emplace_back(AdFormat::Banner, adUnit);
        }
    }
    for (const auto& [format, adUnit] : waiting) {
        StartLoad(format, adUnit);
    }
}

void AdMediation::StartLoad(AdFormat format, const std::string& adUnit) {
    if (format == AdFormat::Banner) {
        _banners[adUnit].State = SlotState::Loading;
    } else {
        SlotsOf(format)[adUnit].State = SlotState::Loading;
    }
    std::weak_ptr<int> alive = _alive;
    _dispatcher.After(_options.LoadDelaySeconds, [this, alive, format, adUnit] {
        if (!alive.expired()) {
            FinishLoad(format, adUnit);
        }
    });
}

// Runs from a dispatcher timer, so it can raise its events directly without Later. The slot's
// state is set before each event, so a LoadFailed handler may request the load again and a Loaded
// handler may show the advert.
void AdMediation::FinishLoad(AdFormat format, const std::string& adUnit) {
    const bool filled = Draw(_options.FillRate);
    const AdErrorInfo noFill{AdErrorCode::NoFill, "no advert available"};
    if (format == AdFormat::Banner) {
        BannerSlot& slot = _banners[adUnit];
        if (!filled) {
            slot.State = SlotState::Idle;
            Banner.LoadFailed.Invoke(adUnit, noFill);
            return;
        }
        slot.State = SlotState::Ready;
        slot.View.Loaded = true;
        slot.RevenuePaidForLoad = false;
        slot.Info = MakeInfo(AdFormat::Banner, adUnit);
        const AdInfo info = slot.Info;
        Banner.Loaded.Invoke(adUnit, info);
        // Covers a banner that was shown before its advert arrived. If it is not visible yet,
        // nothing is paid here and ShowBanner pays later.
        PayBannerRevenue(_banners[adUnit]);
        return;
    }
    Slot& slot = SlotsOf(format)[adUnit];
    if (!filled) {
        slot.State = SlotState::Idle;
        Log::Debug("Ad mediation: no fill for a " + std::string(FormatCode(format)) + " advert");
        EventsOf(format).LoadFailed.Invoke(adUnit, noFill);
        return;
    }
    slot.State = SlotState::Ready;
    slot.Info = MakeInfo(format, adUnit);
    const AdInfo info = slot.Info;
    EventsOf(format).Loaded.Invoke(adUnit, info);
}

// Looks up with find, so that asking about an unknown ad unit does not create a slot for it.
bool AdMediation::IsInterstitialReady(const std::string& adUnit) const {
    auto it = _interstitials.find(adUnit);
    return IsInitialized() && it != _interstitials.end() && it->second.State == SlotState::Ready;
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnit) const {
    auto it = _rewarded.find(adUnit);
    return IsInitialized() && it != _rewarded.end() && it->second.State == SlotState::Ready;
}

void AdMediation::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    Show(AdFormat::Interstitial, adUnit, placement);
}

void AdMediation::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    Show(AdFormat::Rewarded, adUnit, placement);
}

void AdMediation::Show(AdFormat format, const std::string& adUnit, const std::string& placement) {
    auto& slots = SlotsOf(format);
    auto it = slots.find(adUnit);
    // A failed show also reports an AdInfo. When no advert is ready, one is made up for the event,
    // which uses up a creative number.
    AdInfo info = it != slots.end() && it->second.State == SlotState::Ready ? it->second.Info
                                                                            : MakeInfo(format, adUnit);
    info.Placement = placement;
    FullscreenEvents& events = EventsOf(format);
    auto failDisplay = [this, &events, adUnit, info](AdErrorCode code, std::string message) {
        const AdErrorInfo error{code, std::move(message)};
        Later([&events, adUnit, error, info] { events.DisplayFailed.Invoke(adUnit, error, info); });
    };
    // Checked before the slot, so an advert that is Ready while another is on screen stays Ready
    // for a later show.
    if (_showing) {
        failDisplay(AdErrorCode::FullscreenAdAlreadyShowing, "another full-screen advert is showing");
        return;
    }
    if (!IsInitialized() || it == slots.end() || it->second.State != SlotState::Ready) {
        failDisplay(AdErrorCode::AdNotReady, "no advert is loaded for this ad unit");
        return;
    }
    // Past the check above, `it` is valid and the slot Ready. A display failure uses the advert up
    // as a show does, so the caller has to load again. A missing presenter fails without a random
    // draw.
    if (!_presenter || Draw(_options.DisplayFailRate)) {
        it->second.State = SlotState::Idle;
        failDisplay(AdErrorCode::AdDisplayFailed, "the network could not show the advert");
        return;
    }
    it->second.State = SlotState::Showing;
    _showing = true;
    Log::Debug("Ad mediation: showing a " + info.Format + " advert at placement " + placement);

    // Shared by the three callbacks, which outlive this call. It lets Displayed through once and
    // ignores whatever the presenter reports after the advert has closed or failed.
    auto session = std::make_shared<ShowSession>();
    std::weak_ptr<int> alive = _alive;
    auto displayed = [this, alive, &events, adUnit, info, session] {
        if (alive.expired() || session->Displayed || session->Finished) {
            return;
        }
        session->Displayed = true;
        Later([&events, adUnit, info] {
            events.Displayed.Invoke(adUnit, info);
            events.RevenuePaid.Invoke(adUnit, info);
        });
    };
    // Ends the show. It runs in the later pass, just before the closing events: until then a new
    // show is refused, and from then on a Hidden or DisplayFailed handler can load or show the
    // next advert.
    auto finish = [this, format, adUnit] {
        _showing = false;
        auto slot = SlotsOf(format).find(adUnit);
        if (slot != SlotsOf(format).end() && slot->second.State == SlotState::Showing) {
            slot->second.State = SlotState::Idle;
        }
    };
    AdPresentationCallbacks callbacks;
    callbacks.Displayed = displayed;
    callbacks.Clicked = [this, alive, &events, adUnit, info, session] {
        if (!alive.expired() && !session->Finished) {
            Later([&events, adUnit, info] { events.Clicked.Invoke(adUnit, info); });
        }
    };
    // displayed() has to come before Finished is set, because it does nothing on a finished
    // session. Its events are then queued ahead of the reward and Hidden. An advert closed early
    // raises Hidden without a reward.
    callbacks.Closed = [this, alive, format, adUnit, info, session, displayed, finish](bool watchedToEnd) {
        if (alive.expired() || session->Finished) {
            return;
        }
        displayed();  // a presenter that closes at once still displayed the advert first
        session->Finished = true;
        const AdReward reward = _options.Reward;
        Later([this, format, adUnit, info, reward, watchedToEnd, finish] {
            finish();
            if (format == AdFormat::Rewarded && watchedToEnd) {
                Rewarded.ReceivedReward.Invoke(adUnit, reward, info);
            }
            EventsOf(format).Hidden.Invoke(adUnit, info);
        });
    };
    callbacks.Failed = [this, alive, &events, adUnit, info, session, finish](const std::string& reason) {
        if (alive.expired() || session->Finished) {
            return;
        }
        session->Finished = true;
        const AdErrorInfo error{AdErrorCode::AdDisplayFailed, reason};
        Later([&events, adUnit, info, error, finish] {
            finish();
            events.DisplayFailed.Invoke(adUnit, error, info);
        });
    };
    AdPresentation presentation{format, placement, _options.NetworkName, _options.Reward};
    // Comes last because the presenter may call back before Present returns; the slot, _showing
    // and the session must be in place by then.
    _presenter->Present(presentation, std::move(callbacks));
}

// The banner may have been loaded with LoadBanner already; the Load below is then dropped and the
// advert it has is kept. Creating it again just changes the position. It stays hidden until
// ShowBanner.
void AdMediation::CreateBanner(const std::string& adUnit, BannerPosition position) {
    if (adUnit.empty()) {
        Log::Warning("Ad mediation: a banner needs an ad-unit id");
        return;
    }
    BannerSlot& slot = _banners[adUnit];
    slot.Created = true;
    slot.View.AdUnit = adUnit;
    slot.View.Position = position;
    Load(AdFormat::Banner, adUnit);
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnit, BannerColor color) {
    auto it = _banners.find(adUnit);
    if (it != _banners.end()) {
        it->second.View.Background = color;
    }
}

void AdMediation::ShowBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end() || !it->second.Created) {
        Log::Warning("Ad mediation: ShowBanner for a banner that was not created");
        return;
    }
    it->second.View.Visible = true;
    PayBannerRevenue(it->second);
}

// The advert stays loaded and its impression stays paid, so showing the banner again raises no
// second RevenuePaid.
void AdMediation::HideBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it != _banners.end()) {
        it->second.View.Visible = false;
    }
}

// Called from both FinishLoad and ShowBanner, since either can come last; whichever completes the
// conditions pays. The flag is set before the event is queued, so a second call in between cannot
// pay twice.
void AdMediation::PayBannerRevenue(BannerSlot& slot) {
    // One impression per loaded banner, paid once it is on screen.
    if (!slot.Created || !slot.View.Visible || !slot.View.Loaded || slot.RevenuePaidForLoad) {
        return;
    }
    slot.RevenuePaidForLoad = true;
    const std::string adUnit = slot.View.AdUnit;
    const AdInfo info = slot.Info;
    Later([this, adUnit, info] { Banner.RevenuePaid.Invoke(adUnit, info); });
}

// A banner that was loaded but not created counts as absent, here and in Banners.
std::optional<BannerState> AdMediation::GetBanner(const std::string& adUnit) const {
    auto it = _banners.find(adUnit);
    if (it == _banners.end() || !it->second.Created) {
        return std::nullopt;
    }
    return it->second.View;
}

std::vector<BannerState> AdMediation::Banners() const {
    std::vector<BannerState> banners;
    for (const auto& [adUnit, slot] : _banners) {
        if (slot.Created) {
            banners.push_back(slot.View);
        }
    }
    return banners;
}

// Created needs no check, because only ShowBanner makes a banner visible and it refuses one that
// was not created.
void AdMediation::ClickBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end() || !it->second.View.Visible || !it->second.View.Loaded) {
        return;
    }
    const AdInfo info = it->second.Info;
    Later([this, adUnit, info] { Banner.Clicked.Invoke(adUnit, info); });
}

}  // namespace Platform::Sdk

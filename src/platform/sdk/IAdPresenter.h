#pragma once

#include <functional>
#include <string>

#include "platform/sdk/AdMediationTypes.h"

namespace Platform::Sdk {

// One full-screen advert to put in front of the player.
struct AdPresentation {
    AdFormat Format = AdFormat::Interstitial;
    std::string Placement;
    std::string NetworkName;
    AdReward Reward;
};

// How the presenter reports back. Each may be called at most once (Clicked any number of times) and only
// on the main thread; calls after Closed or Failed are ignored. The mediation turns them into its
// callbacks, never inside the call.
struct AdPresentationCallbacks {
    std::function<void()> Displayed;
    std::function<void()> Clicked;
    // `watchedToEnd` decides whether a rewarded advert grants its reward.
    std::function<void(bool watchedToEnd)> Closed;
    std::function<void(const std::string& reason)> Failed;
};

// Shows full-screen adverts: the window puts up a test advert with a countdown and a close button; headless
// a timed presenter completes each one after a set time.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void Present(const AdPresentation& presentation, AdPresentationCallbacks callbacks) = 0;
};

}  // namespace Platform::Sdk

#pragma once

#include <memory>

#include "platform/sdk/IAdPresenter.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {

struct TestAdOptions {
    // Real seconds before the close button appears (and, for a rewarded advert, the reward is earned).
    float InterstitialSeconds = 3.0F;
    float RewardedSeconds = 5.0F;
    int SortingOrder = 1000;
};

// The window's stand-in for a full-screen advert: a card over everything that says it is a test advert,
// counts down in real time and then offers close. A rewarded advert is watched to the end only if the
// countdown ran out; its skip link closes it early without the reward. "Learn more" is the advert's click.
// The card survives scene loads. A presenter destroyed while its card shows takes the card away without
// reporting back (the mediation that would hear it is going too).
class TestAdPresenter final : public Sdk::IAdPresenter {
public:
    explicit TestAdPresenter(TestAdOptions options = {});
    ~TestAdPresenter() override;
    TestAdPresenter(const TestAdPresenter&) = delete;
    TestAdPresenter& operator=(const TestAdPresenter&) = delete;

    // With no engine running, or while another card shows, the advert fails to display.
    void Present(const Sdk::AdPresentation& presentation, Sdk::AdPresentationCallbacks callbacks) override;

    bool IsShowing() const;
    // The card's root object while it shows.
    GameObject* Screen() const;

    struct State;

private:
    TestAdOptions _options;
    std::shared_ptr<State> _state;
};

}  // namespace Platform::UI

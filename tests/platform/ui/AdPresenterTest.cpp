/*
 * Checks what an advert card or banner strip shows and what it reports back. The card tests hand
 * Recording() to Present, run engine frames, press the card's buttons by path and compare the
 * strings gathered in calls. The displayed report comes with a frame, not from Present itself, so
 * a frame must run before it is expected. The banner test goes through AdMediation instead and
 * taps the strip with the pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SecretRegistry.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/TestAdPresenter.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

class AdPresenterTest : public PlatformTests::UIFixture {
protected:
    std::vector<std::string> calls;

    // Every callback captures this and appends to calls, so the order of the strings is the order
    // of the reports. The callbacks must not outlive the fixture.
    Sdk::AdPresentationCallbacks Recording() {
        Sdk::AdPresentationCallbacks callbacks;
        callbacks.Displayed = [this] { calls.emplace_back("displayed"); };
        callbacks.Clicked = [this] { calls.emplace_back("clicked"); };
        callbacks.Closed = [this](bool watched) {
            calls.push_back(watched ? "closed watched" : "closed early");
        };
        callbacks.Failed = [this](const std::string& reason) { calls.push_back("failed: " + reason); };
        return callbacks;
    }

    static Sdk::AdPresentation Advert(Sdk::AdFormat format) {
        Sdk::AdPresentation presentation;
        presentation.Format = format;
        presentation.Placement = "win_multiplier";
        presentation.Reward = {"coins", 150};
        return presentation;
    }

    // Calls the button directly, without a raycast, so a pass does not show that a pointer could
    // reach it; hence the check that it is active. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    void Press(GameObject& root, const char* name) {
        Transform* found = root.GetTransform().Find(name);
        ASSERT_NE(found, nullptr) << name;
        ASSERT_TRUE(found->Owner().ActiveInHierarchy()) << name;
        found->Owner().GetComponent<Button>()->Press();
    }
};

}  // namespace

TEST_F(AdPresenterTest, ARewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
    TestAdPresenter presenter({3.0F, 5.0F, 1000});
    presenter.Present(Advert(Sdk::AdFormat::Rewarded), Recording());
    GameObject& card = *presenter.Screen();
    engine.RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"displayed"});
    EXPECT_FALSE(card.GetTransform().Find("Close")->Owner().ActiveSelf());
    // The card covers everything: the game under it gets no press.
    EXPECT_EQ(frontend.Events().Raycast(Screen({50.0F, 900.0F}))->Name(), "Backdrop");

    // At 60 frames a second the 300 frames below are 5 s of real time but only 0.5 s of scaled
    // time, so Close would still be hidden if the countdown followed TimeScale.
    engine.GetTime().TimeScale = 0.1F;  // counts in real time
    engine.RunFrames(5 * 60);
    Press(card, "Card/LearnMore");
    Press(card, "Close");
    engine.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "clicked", "closed watched"}));
    EXPECT_FALSE(presenter.IsShowing());
}

TEST_F(AdPresenterTest, SkippingARewardedAdvertClosesItWithoutTheReward) {
    TestAdPresenter presenter;
    presenter.Present(Advert(Sdk::AdFormat::Rewarded), Recording());
    engine.RunFrames(60);
    Press(*presenter.Screen(), "Skip");
    engine.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "closed early"}));
}

TEST_F(AdPresenterTest, AnInterstitialOffersCloseOnlyAfterItsCountdown) {
    TestAdPresenter presenter({3.0F, 5.0F, 1000});
    presenter.Present(Advert(Sdk::AdFormat::Interstitial), Recording());
    GameObject& card = *presenter.Screen();
    EXPECT_EQ(card.GetTransform().Find("Skip"), nullptr);
    // 150 frames are 2.5 s of the 3 s; the 0.5 s left is shown rounded up, as 1. The 31 frames
    // after that make 181, just past the end.
    engine.RunFrames(150);
    EXPECT_FALSE(card.GetTransform().Find("Close")->Owner().ActiveSelf());
    EXPECT_EQ(card.GetTransform().Find("Countdown/Seconds")->Owner().GetComponent<Text>()->GetText(), "1");
    engine.RunFrames(31);
    Press(card, "Close");
    EXPECT_EQ(calls.back(), "closed watched");
}

TEST_F(AdPresenterTest, OneCardAtATimeAndNoReportAfterThePresenterWent) {
    auto presenter = std::make_unique<TestAdPresenter>();
    presenter->Present(Advert(Sdk::AdFormat::Interstitial), Recording());
    // The refusal is reported inside Present, while the first card's displayed still waits for a
    // frame, so it is the only entry.
    presenter->Present(Advert(Sdk::AdFormat::Interstitial), Recording());
    EXPECT_EQ(calls, std::vector<std::string>{"failed: an advert is already showing"});
    calls.clear();
    // Destroyed before any frame has run, the presenter must drop the waiting displayed report and
    // take its card off the screen.
    presenter.reset();
    engine.RunFrames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(frontend.Events().Raycast(Screen({540.0F, 960.0F})), nullptr);
}

TEST_F(AdPresenterTest, TheBannerShowsWhileTheMediationShowsIt) {
    Sdk::SdkDispatcher dispatcher(engine);
    Sdk::SecretRegistry secrets;
    Sdk::AdMediation ads(dispatcher, secrets, {}, std::make_shared<TestAdPresenter>());
    std::vector<std::string> clicks;
    ads.Banner.Clicked.Subscribe(
        [&](const std::string& unit, const Sdk::AdInfo&) { clicks.push_back(unit); });
    BannerPresenter banner(ads);
    ads.SetSdkKey("sdk-key-0001");
    ads.InitializeSdk();
    ads.CreateBanner("banner-unit-0001", Sdk::BannerPosition::BottomCenter);
    ads.LoadBanner("banner-unit-0001");
    engine.RunFrames(120);
    // Loading alone does not show the strip; it waits for ShowBanner.
    EXPECT_FALSE(banner.Strip()->ActiveSelf());
    ads.ShowBanner("banner-unit-0001");
    engine.RunFrames(1);
    ASSERT_TRUE(banner.Strip()->ActiveSelf());
    Tap({540.0F, 60.0F});
    engine.RunFrames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"banner-unit-0001"});
    ads.HideBanner("banner-unit-0001");
    engine.RunFrames(1);
    EXPECT_FALSE(banner.Strip()->ActiveSelf());
}

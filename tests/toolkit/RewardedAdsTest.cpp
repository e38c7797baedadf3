/*
 * Follows a rewarded advert from the request to its callbacks, with one more test for the banner.
 * A request carries a reward callback and a close callback, which are held while the advert is on
 * screen and let go when it hides or fails to display. The tests record the callbacks in a list,
 * so that order and absence can both be checked. Some of them raise the advert service's events
 * directly to play a network that reports late.
 */
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/SDK.h"
#include "toolkit/runtime/ads/AdManager.h"
#include "toolkit/runtime/ads/AdsLimiter.h"
#include "toolkit/runtime/core/TarvoToolKit.h"

using namespace Tarvo::TarvoToolKit::Runtime;
using ToolkitTests::ToolkitFixture;

namespace {

class RewardedAdsTest : public ToolkitFixture {
protected:
    AdManager& Ads() { return *TarvoToolKit::Instance().adManager(); }
    // Relies on the order of the test keys: the rewarded unit is at index 2 and the banner at
    // index 3.
    std::string RewardedUnit() const { return ToolkitTests::TestKeys()[2].second; }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(RewardedAdsTest, AWatchedAdvertGrantsTheRewardBeforeItCloses) {
    StartAndLoad();
    ASSERT_TRUE(Ads().IsRewardedVideoReady());
    AdsLimiter* limiter = TarvoToolKit::Instance().adsLimiter();
    Ads().ShowRewardedAd(
        "win_screen_roulette", [&] { calls.emplace_back("reward"); },
        [&] {
            // The hide's handlers run in subscription order: the reload and the limiter come first.
            calls.emplace_back(limiter->LastAdIsInter() ? "closed before the limiter" : "closed");
        });
    // Showing returns at once; the callbacks come later, while frames run.
    EXPECT_TRUE(calls.empty());
    // The loaded advert is used up by showing it, so the unit is not ready until the next load
    // completes.
    EXPECT_FALSE(Ads().IsRewardedVideoReady());
    RunSeconds(1.1);  // the headless advert runs for a second
    EXPECT_EQ(calls, (std::vector<std::string>{"reward", "closed"}));
    // The limiter takes the time of the hide, so a rewarded advert also counts as the last advert.
    EXPECT_EQ(limiter->LastAdTime(), clock->Now());
    RunSeconds(1.1);  // asked for again at the hide
    EXPECT_TRUE(Ads().IsRewardedVideoReady());
}

// The facade takes a single callback, for the reward; a caller is not told that an advert closed
// without one.
TEST_F(RewardedAdsTest, ThroughTheFacadeOnlySuccessIsReported) {
    StartAndLoad();
    int successes = 0;
    Swishfall::Services::SDK().ShowRv("lose_screen_skip", [&] { ++successes; });
    RunSeconds(1.1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(CountLog("Show Rewarded with placement id = lose_screen_skip"), 1);
}

TEST_F(RewardedAdsTest, AnAdvertThatIsNotReadyRunsNeitherCallback) {
    serviceOptions.Ads.FillRate = 0.0;
    StartAndLoad();
    ASSERT_FALSE(Ads().IsRewardedVideoReady());
    Ads().ShowRewardedAd(
        "skip_mission", [&] { calls.emplace_back("reward"); }, [&] { calls.emplace_back("closed"); });
    // Long enough for an advert to play and close, which shows that the callbacks are not merely
    // delayed.
    RunSeconds(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RewardedAdsTest, ARewardReportedAfterTheHideIsNotDelivered) {
    StartAndLoad();
    // The player closes the advert early: no reward yet.
    struct ClosesEarly final : Platform::Sdk::IAdPresenter {
        void Present(const Platform::Sdk::AdPresentation&,
                     Platform::Sdk::AdPresentationCallbacks callbacks) override {
            callbacks.Displayed();
            callbacks.Closed(false);
        }
    };
    services->Ads().SetPresenter(std::make_shared<ClosesEarly>());
    Ads().ShowRewardedAd(
        "game_offer", [&] { calls.emplace_back("reward"); }, [&] { calls.emplace_back("closed"); });
    engine.RunFrames(1);
    ASSERT_EQ(calls, std::vector<std::string>{"closed"});
    // A network that reports the reward late.
    services->Ads().Rewarded.ReceivedReward.Invoke(RewardedUnit(), Platform::Sdk::AdReward{"coins", 1},
                                                   Platform::Sdk::AdInfo{});
    // The hide has already let go of the pending callbacks, so the late reward finds nothing to
    // run.
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(RewardedAdsTest, ADisplayFailureDropsTheCallbacksAndAsksForANewAdvert) {
    // Loading still succeeds and only the display fails, which is why the advert is ready before
    // the request.
    serviceOptions.Ads.DisplayFailRate = 1.0;
    StartAndLoad();
    ASSERT_TRUE(Ads().IsRewardedVideoReady());
    Ads().ShowRewardedAd(
        "menu_tickets_for_rv_button", [&] { calls.emplace_back("reward"); },
        [&] { calls.emplace_back("closed"); });
    engine.RunFrames(1);
    EXPECT_EQ(CountLog("Rewarded advert failed to display; its callbacks are dropped"), 1);
    // Time for the replacement to load; the failure itself has to trigger it, as no hide follows.
    RunSeconds(1.1);
    EXPECT_TRUE(Ads().IsRewardedVideoReady());
    // A later hide (of whatever advert) reaches none of the dropped callbacks.
    services->Ads().Rewarded.Hidden.Invoke(RewardedUnit(), Platform::Sdk::AdInfo{});
    services->Ads().Rewarded.ReceivedReward.Invoke(RewardedUnit(), Platform::Sdk::AdReward{},
                                                   Platform::Sdk::AdInfo{});
    EXPECT_TRUE(calls.empty());
}

TEST_F(RewardedAdsTest, TheBannerIsCreatedAtTheBottomCentreAndShownOnceTheSdkIsReady) {
    StartAndLoad();
    const auto banner = services->Ads().GetBanner(ToolkitTests::TestKeys()[3].second);
    ASSERT_TRUE(banner.has_value());
    EXPECT_TRUE(banner->Visible);
    EXPECT_EQ(banner->Position, Platform::Sdk::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->Background, Platform::Sdk::BANNER_BLACK);
    Ads().HideBanner();
    // Hiding does not destroy the banner: the service still returns it, and just its visibility
    // has changed.
    EXPECT_FALSE(services->Ads().GetBanner(ToolkitTests::TestKeys()[3].second)->Visible);
}

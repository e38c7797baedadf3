/*
 * Checks when a request for an interstitial leads to one being shown. Requests go through the SDK
 * facade and are held back by a minimum level, by a cooldown since the last advert and by whether
 * an advert is loaded. The tests move time by hand, then read the outcome from log lines and from
 * the ad revenue events sent to attribution.
 */
#include <string>

#include "ToolkitFixture.h"
#include "toolkit/SDK.h"
#include "toolkit/runtime/ads/AdsLimiter.h"
#include "toolkit/runtime/core/TarvoToolKit.h"

using namespace Tarvo::TarvoToolKit::Runtime;
using ToolkitTests::ToolkitFixture;

namespace {

class InterstitialAdsTest : public ToolkitFixture {
protected:
    // Counts adverts by their revenue events, so one that was requested but never displayed is not
    // included. Events of other advert types add zero.
    int InterstitialsShown() const {
        int shown = 0;
        for (const auto& line : EventsOf("attribution", "ad_revenue")) {
            shown += line.Child("fields").String("ad_type") == "INTER" ? 1 : 0;
        }
        return shown;
    }
    Swishfall::Services::SDK sdk;
};

}  // namespace

TEST_F(InterstitialAdsTest, NoInterstitialBeforeTheMinimumLevelThenOneAfterEachCooldown) {
    StartAndLoad();
    sdk.SendLevelStart(1, 1, 0, "regular");
    sdk.ShowInter("enter_tournament_state");
    RunSeconds(2);
    EXPECT_EQ(InterstitialsShown(), 0);
    // The placement line is missing altogether, so the level check refuses before the show step is
    // reached.
    EXPECT_FALSE(log->Contains("Show Interstitial with placement id"));

    sdk.SendLevelStart(2, 1, 1, "regular");
    Advance(1);  // start-up counts as an interstitial closed 30 s before it
    sdk.ShowInter("enter_skins_shop_state");
    EXPECT_EQ(CountLog("Show Interstitial with placement id = enter_skins_shop_state"), 1);
    EXPECT_EQ(CountLog("ShownInter True"), 1);
    RunSeconds(1.1);  // shown and closed; the next one is loaded at the hide
    EXPECT_EQ(InterstitialsShown(), 1);

    RunSeconds(2);
    Advance(30);
    sdk.ShowInter("exit_skins_shop_state");  // 30 whole seconds since the close: still cooling down
    Advance(1);
    sdk.ShowInter("exit_skins_shop_state");
    RunSeconds(1.1);
    EXPECT_EQ(InterstitialsShown(), 2);
    // Two requests but one line: the cooldown must be exceeded, so 30 seconds is refused and 31
    // passes.
    EXPECT_EQ(CountLog("Show Interstitial with placement id = exit_skins_shop_state"), 1);
}

TEST_F(InterstitialAdsTest, AnInterstitialThatIsNotLoadedIsSkippedWithItsReadinessLogged) {
    serviceOptions.Ads.FillRate = 0.0;
    // A minimum level of 0 takes the level check out of play, leaving the missing advert as the
    // reason nothing is shown.
    WriteAssets(R"({"minLevelToShowAd": 0})");
    StartAndLoad();
    Advance(1);
    sdk.ShowInter("enter_bonus_level");
    RunSeconds(2);
    EXPECT_EQ(CountLog("ShownInter False"), 1);
    EXPECT_EQ(InterstitialsShown(), 0);
}

TEST_F(InterstitialAdsTest, AutomaticInterstitialsFollowWinsAndLosses) {
    WriteAssets(R"({"automaticInterOnComleteLevel": true})");
    StartAndLoad();
    sdk.SendLevelStart(3, 1, 2, "regular");
    Advance(1);
    sdk.SendLevelCompleted();
    EXPECT_EQ(CountLog("Show Interstitial with placement id = OnWinScreen"), 1);
    RunSeconds(3);
    // The win's interstitial started a new cooldown; without these 31 seconds the one for the loss
    // would be held back.
    Advance(31);
    sdk.SendLevelStart(4, 1, 3, "regular");
    sdk.SendLevelFailed();
    EXPECT_EQ(CountLog("Show Interstitial with placement id = OnLoseScreen"), 1);
}

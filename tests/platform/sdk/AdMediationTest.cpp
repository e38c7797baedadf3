/*
 * Plays a whole advert session against the mediation layer with a scripted player in place of a
 * real one. Calls go into the mediation object, presentations come out at the presenter, and the
 * test fires the stored callbacks by hand. The resulting events arrive when the engine runs a
 * frame and are logged as short strings, so a test can compare both content and order. Adverts
 * must be initialised and loaded, which takes frames, before they can be shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SecretRegistry.h"

using namespace Platform;
using namespace Platform::Sdk;

namespace {

// Keeps each presentation's callbacks, so a test plays the player: watch to the end, close early, click.
class ScriptedPresenter final : public IAdPresenter {
public:
    // Nothing happens to the advert here: it stays on screen until the test fires one of the
    // stored callbacks. Each presentation replaces the callbacks of the one before, while
    // Presented keeps the full list.
    void Present(const AdPresentation& presentation, AdPresentationCallbacks callbacks) override {
        Presented.push_back(presentation);
        Current = std::move(callbacks);
    }
    std::vector<AdPresentation> Presented;
    AdPresentationCallbacks Current;
};

constexpr const char* INTER = "inter-unit-0001";
constexpr const char* REWARDED = "rewarded-unit-0001";
constexpr const char* BANNER = "banner-unit-0001";

class AdMediationTest : public ::testing::Test {
protected:
    AdMediationTest() { Subscribe(); }

    // Swaps in a mediation object with other options. The handlers were attached to the old
    // object, so the new one has to be subscribed again or nothing would be logged.
    void Make(AdMediationOptions options) {
        mediation = std::make_unique<AdMediation>(dispatcher, secrets, options, presenter);
        Subscribe();
    }

    void Subscribe() {
        // Builds a default object when called from the constructor. After Make() one already
        // exists and is kept.
        if (!mediation) {
            mediation = std::make_unique<AdMediation>(dispatcher, secrets, AdMediationOptions{}, presenter);
        }
        auto& ads = *mediation;
        ads.SdkInitialized.Subscribe([this] { calls.emplace_back("initialized"); });
        // Both formats are viewed through their common base so that one loop can wire them up. The
        // prefix is captured by value because the string is gone after each pass, long before a
        // handler runs.
        for (auto* events : {static_cast<AdMediation::FullscreenEvents*>(&ads.Interstitial),
                             static_cast<AdMediation::FullscreenEvents*>(&ads.Rewarded)}) {
            const std::string prefix = events == &ads.Interstitial ? "inter " : "rewarded ";
            events->Loaded.Subscribe(
                [this, prefix](const std::string&, const AdInfo&) { calls.push_back(prefix + "loaded"); });
            events->LoadFailed.Subscribe([this, prefix](const std::string&, const AdErrorInfo& e) {
                calls.push_back(prefix + "load failed " + std::string(ToString(e.Code)));
            });
            events->Displayed.Subscribe([this, prefix](const std::string&, const AdInfo& info) {
                calls.push_back(prefix + "displayed " + info.Placement);
            });
            events->DisplayFailed.Subscribe(
                [this, prefix](const std::string&, const AdErrorInfo& e, const AdInfo&) {
                    calls.push_back(prefix + "display failed " + std::string(ToString(e.Code)));
                });
            events->Clicked.Subscribe(
                [this, prefix](const std::string&, const AdInfo&) { calls.push_back(prefix + "clicked"); });
            events->Hidden.Subscribe(
                [this, prefix](const std::string&, const AdInfo&) { calls.push_back(prefix + "hidden"); });
            events->RevenuePaid.Subscribe([this, prefix](const std::string&, const AdInfo& info) {
                calls.push_back(prefix + "revenue " + info.Format);
            });
        }
        // Rewards exist only on the rewarded format, so this handler stays outside the shared
        // loop.
        ads.Rewarded.ReceivedReward.Subscribe([this](const std::string&, const AdReward&, const AdInfo&) {
            calls.emplace_back("rewarded reward");
        });
        ads.Banner.RevenuePaid.Subscribe(
            [this](const std::string&, const AdInfo&) { calls.emplace_back("banner revenue"); });
    }

    void InitializeAndLoad() {
        mediation->SetSdkKey("sdk-key-0001");
        mediation->InitializeSdk();
        mediation->LoadInterstitial(INTER);
        mediation->LoadRewardedAd(REWARDED);
        // 120 frames are two seconds, enough for the half-second initialisation and the one-second
        // load after it. Clearing the log then lets each test compare only the events it caused
        // itself.
        engine.RunFrames(120);
        calls.clear();
    }

    Engine engine;
    // The dispatcher is built from the engine and the mediation from the dispatcher and the
    // secrets, so this order of declaration matters. The mediation is also destroyed before all
    // three.
    SdkDispatcher dispatcher{engine};
    SecretRegistry secrets;
    std::shared_ptr<ScriptedPresenter> presenter = std::make_shared<ScriptedPresenter>();
    std::unique_ptr<AdMediation> mediation;
    // One shared log for all the formats, so that the order between different events can be
    // checked as well.
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(AdMediationTest, LoadsAskedForBeforeInitialisationStartWhenTheSdkIsReady) {
    mediation->SetSdkKey("sdk-key-0001");
    mediation->InitializeSdk();
    mediation->LoadInterstitial(INTER);
    EXPECT_FALSE(mediation->IsInitialized());
    engine.RunFrames(30);  // 0.5 s: the initialisation delay
    EXPECT_TRUE(mediation->IsInitialized());
    EXPECT_EQ(calls, std::vector<std::string>{"initialized"});
    // The load's own one-second delay starts only once the SDK is up, so an advert requested at
    // the very beginning is not ready at this point.
    EXPECT_FALSE(mediation->IsInterstitialReady(INTER));
    engine.RunFrames(60);  // the load delay
    EXPECT_TRUE(mediation->IsInterstitialReady(INTER));
    EXPECT_EQ(calls, (std::vector<std::string>{"initialized", "inter loaded"}));
}

TEST_F(AdMediationTest, WithoutAnSdkKeyItNeverInitialises) {
    mediation->InitializeSdk();
    // Four times the normal initialisation delay, so the missing event cannot be put down to
    // waiting too briefly.
    engine.RunFrames(120);
    EXPECT_FALSE(mediation->IsInitialized());
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdMediationTest, RewardedCallbacksComeInTheSdkOrderWithTheRewardBeforeTheHide) {
    InitializeAndLoad();
    mediation->ShowRewardedAd(REWARDED, "win_screen_roulette");
    EXPECT_TRUE(calls.empty());  // never inside the call
    ASSERT_EQ(presenter->Presented.size(), 1U);
    presenter->Current.Displayed();
    presenter->Current.Clicked();
    presenter->Current.Closed(true);
    // The player's callbacks only queue their events, and this frame delivers them in the order
    // they were fired. Displayed brings the revenue event with it, and a completed close gives the
    // reward first and the hide after it.
    engine.RunFrames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"rewarded displayed win_screen_roulette", "rewarded revenue REWARDED",
                                        "rewarded clicked", "rewarded reward", "rewarded hidden"}));
    EXPECT_FALSE(mediation->IsRewardedAdReady(REWARDED));  // used up until loaded again
}

TEST_F(AdMediationTest, ClosingARewardedAdvertEarlyGrantsNoReward) {
    InitializeAndLoad();
    mediation->ShowRewardedAd(REWARDED, "p");
    presenter->Current.Displayed();
    // False means the advert was not watched to the end. Revenue is still logged, since it comes
    // with the display and not with the close.
    presenter->Current.Closed(false);
    presenter->Current.Closed(true);  // a second close is ignored
    engine.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded displayed p", "rewarded revenue REWARDED",
                                               "rewarded hidden"}));
}

TEST_F(AdMediationTest, ShowsThatCannotDisplayFailWithTheirReason) {
    InitializeAndLoad();
    mediation->ShowInterstitial("not-loaded-unit", "p");
    engine.RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"inter display failed AdNotReady"});

    calls.clear();
    mediation->ShowInterstitial(INTER, "p");
    // The interstitial counts as showing from the moment it is presented, even though its
    // Displayed callback has not been fired.
    mediation->ShowRewardedAd(REWARDED, "p");  // the interstitial is still on screen
    engine.RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"rewarded display failed FullscreenAdAlreadyShowing"});
    EXPECT_TRUE(mediation->IsShowingFullscreenAd());
    // The refused rewarded advert never reached the presenter, so Current still belongs to the
    // interstitial, and the failure is reported against that one. It also frees the screen.
    presenter->Current.Failed("player lost the network");
    engine.RunFrames(1);
    EXPECT_EQ(calls.back(), "inter display failed AdDisplayFailed");
    EXPECT_FALSE(mediation->IsShowingFullscreenAd());
}

TEST_F(AdMediationTest, FillAndDisplayFailureRatesDecideLoadsAndShows) {
    AdMediationOptions noFill;
    noFill.FillRate = 0.0;
    Make(noFill);
    InitializeAndLoad();
    // The helper has already cleared the failures of its own loads, so the single entry expected
    // below comes from this request alone. 61 frames cover the one-second load with a frame to
    // spare.
    mediation->LoadInterstitial(INTER);
    engine.RunFrames(61);
    EXPECT_EQ(calls, std::vector<std::string>{"inter load failed NoFill"});
    EXPECT_FALSE(mediation->IsInterstitialReady(INTER));

    AdMediationOptions failing;
    failing.DisplayFailRate = 1.0;
    calls.clear();
    Make(failing);
    InitializeAndLoad();
    // A display failure is separate from loading: the advert is ready, and the show then fails
    // before the presenter is asked for anything.
    ASSERT_TRUE(mediation->IsInterstitialReady(INTER));
    mediation->ShowInterstitial(INTER, "p");
    engine.RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"inter display failed AdDisplayFailed"});
    EXPECT_TRUE(presenter->Presented.empty());
}

TEST_F(AdMediationTest, TheBannerSitsWhereItWasCreatedAndPaysOncePerLoad) {
    InitializeAndLoad();
    mediation->CreateBanner(BANNER, BannerPosition::BottomCenter);
    mediation->SetBannerBackgroundColor(BANNER, BANNER_BLACK);
    mediation->ShowBanner(BANNER);
    // No separate load call is made for a banner; it is loaded by the time this second has passed.
    engine.RunFrames(61);
    auto banner = mediation->GetBanner(BANNER);
    ASSERT_TRUE(banner.has_value());
    EXPECT_TRUE(banner->Visible);
    EXPECT_TRUE(banner->Loaded);
    EXPECT_EQ(banner->Position, BannerPosition::BottomCenter);
    EXPECT_EQ(banner->Background, BANNER_BLACK);
    // Hiding and showing a loaded banner again is not a new load, so the log must still hold just
    // one revenue entry.
    mediation->HideBanner(BANNER);
    mediation->ShowBanner(BANNER);
    engine.RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"banner revenue"});
    mediation->HideBanner(BANNER);
    EXPECT_FALSE(mediation->GetBanner(BANNER)->Visible);
}

TEST_F(AdMediationTest, KeysHandedToTheSdkBecomeSecrets) {
    InitializeAndLoad();
    // Both values were registered as a side effect of the calls in InitializeAndLoad(); the test
    // itself never touches the registry before this.
    EXPECT_EQ(secrets.Redact("key sdk-key-0001, unit inter-unit-0001"), "key [redacted], unit [redacted]");
}

TEST_F(AdMediationTest, CallbacksPendingWhenTheSdkGoesAreDropped) {
    InitializeAndLoad();
    mediation->ShowRewardedAd(REWARDED, "p");
    // The player may outlive the SDK and still report back. These callbacks are fired after the
    // mediation object is gone, so they must neither reach it nor log anything, even once frames
    // have run.
    auto callbacks = presenter->Current;
    mediation.reset();
    callbacks.Displayed();
    callbacks.Closed(true);
    engine.RunFrames(2);
    EXPECT_TRUE(calls.empty());
}

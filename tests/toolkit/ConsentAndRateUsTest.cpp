/*
 * Covers the consent screen, the consent record written at start-up and the flow that asks for a
 * store review. The consent tests replace the screen's buttons with two events and invoke them to
 * act as presses. The review tests start the toolkit with chosen errors and step through frames,
 * because the request and the launch complete over several of them.
 */
#include <string>

#include "ToolkitFixture.h"
#include "devutilities/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "toolkit/runtime/ads/MediationInit.h"
#include "toolkit/runtime/consent/UserConsentUI.h"
#include "toolkit/runtime/core/TarvoToolKit.h"
#include "toolkit/runtime/rateus/NativeRateUs.h"
#include "toolkit/runtime/rateus/StoreRateUs.h"

using namespace Tarvo::TarvoToolKit::Runtime;
using ToolkitTests::ToolkitFixture;

namespace {

class ConsentTest : public ToolkitFixture {
protected:
    // The scene is created first so that the screen's object has one to be created in.
    ConsentTest() {
        engine.Scenes().CreateScene("menu");
        OpenSession();
    }
    UserConsentUI& MakeScreen() {
        Platform::GameObject& object = Platform::GameObject::Create("UserConsent");
        UserConsentUI& screen = object.AddComponent<UserConsentUI>();
        screen.SetButtons(continuePressed, privacyPressed);
        return screen;
    }
    // Looks at root objects of the loaded scenes, so a screen placed under a parent would not be
    // found.
    bool ScreenExists() {
        for (Platform::Scene* scene : engine.Scenes().LoadedScenes()) {
            for (Platform::GameObject* root : scene->GetRootGameObjects()) {
                if (root->Name() == "UserConsent") {
                    return true;
                }
            }
        }
        return false;
    }

    // These stand for the two buttons. Their handler counts also show whether the screen has let
    // go of them.
    DevUtilities::Event<> continuePressed;
    DevUtilities::Event<> privacyPressed;
};

// Separate from ConsentTest because its constructor already opens a session, while these tests
// start the whole toolkit themselves, after setting their options or assets.
class RateUsTest : public ToolkitFixture {};
class ConsentRecordTest : public ToolkitFixture {};

}  // namespace

TEST_F(ConsentRecordTest, StartUpRecordsConsentAndPassesThePrivacyFlags) {
    // One flag is true and the other false, so mixing them up would show.
    WriteAssets(R"({"AgeRestrictedUser": true, "DoNotSell": false})");
    StartToolkit();
    EXPECT_EQ(store.GetInt(MediationInit::ACCEPTED_CONSENT_KEY, 0), 1);
    // Pins the stored spelling: a changed key would no longer find consent saved under the old
    // one.
    EXPECT_EQ(std::string(MediationInit::ACCEPTED_CONSENT_KEY), "AcceptedConcent");
    EXPECT_TRUE(services->Ads().HasUserConsent());
    EXPECT_TRUE(services->Ads().IsAgeRestrictedUser());
    EXPECT_FALSE(services->Ads().IsDoNotSell());
}

TEST_F(ConsentTest, ContinueWithoutACallbackOnlyClosesTheScreen) {
    UserConsentUI& screen = MakeScreen();
    screen.SetUp("https://swishfall.example/privacy", nullptr);
    continuePressed.Invoke();
    EXPECT_TRUE(ScreenExists());  // destruction takes effect at the end of the frame
    engine.RunFrames(1);
    EXPECT_FALSE(ScreenExists());
    // Destroying the screen removes its handlers, so a later press cannot reach a dead object.
    EXPECT_EQ(continuePressed.HandlerCount(), 0U);
    EXPECT_EQ(privacyPressed.HandlerCount(), 0U);
    EXPECT_TRUE(urls->Opened.empty());
}

TEST_F(ConsentTest, ContinueRunsTheCallbackOnceAndThePolicyOpensInTheBrowser) {
    UserConsentUI& screen = MakeScreen();
    int continued = 0;
    screen.SetUp("https://swishfall.example/privacy", [&] { ++continued; });
    // Being in the DontDestroyOnLoad scene keeps the screen open across a scene load.
    EXPECT_EQ(&screen.Owner().GetScene(), &engine.Scenes().DontDestroyOnLoadScene());
    privacyPressed.Invoke();
    EXPECT_EQ(urls->Opened, std::vector<std::string>{"https://swishfall.example/privacy"});
    continuePressed.Invoke();
    continuePressed.Invoke();  // a second press in the closing frame
    engine.RunFrames(1);
    // The object still exists until the frame ends, so the screen itself has to ignore the second
    // press.
    EXPECT_EQ(continued, 1);
}

TEST_F(RateUsTest, AReviewIsRequestedThenLaunchedOverTheFollowingFrames) {
    StartToolkit();
    StoreRateUs rateUs;
    rateUs.ShowRateUS();
    EXPECT_EQ(services->Review().RequestCount(), 1);
    // The launch needs the result of the request, so nothing can have been launched before a frame
    // has run.
    EXPECT_EQ(services->Review().LaunchCount(), 0);
    engine.RunFrames(2);  // the request completes, and the next frame's check sees it
    EXPECT_EQ(services->Review().LaunchCount(), 1);
    engine.RunFrames(2);
    // A flow is dropped once its launch has finished, so none is left running.
    EXPECT_EQ(rateUs.RunningFlows(), 0);
    EXPECT_TRUE(log->Contains("Store review: the review dialog would open now"));
}

TEST_F(RateUsTest, ARequestErrorEndsTheFlowWithoutLaunchingTheDialog) {
    // Must be set before StartToolkit, which starts the services with these options.
    serviceOptions.Review.RequestError = Platform::Sdk::ReviewErrorCode::StoreNotFound;
    StartToolkit();
    // Goes through the toolkit's own object here, where the other tests create a StoreRateUs
    // directly.
    TarvoToolKit::Instance().nativeRateUs()->ShowRateUs();
    engine.RunFrames(3);
    EXPECT_EQ(services->Review().LaunchCount(), 0);
    EXPECT_EQ(CountLog("Rate us dialog could not be shown: StoreNotFound"), 1);
}

TEST_F(RateUsTest, ALaunchErrorIsReported) {
    serviceOptions.Review.LaunchError = Platform::Sdk::ReviewErrorCode::InternalError;
    StartToolkit();
    StoreRateUs rateUs;
    rateUs.ShowRateUS();
    // The first flow does not block the second: both launch and both report their error, hence the
    // counts of 2.
    rateUs.ShowRateUS();  // a second, independent flow
    // Two frames for the request and two for the launch, as in the successful case.
    engine.RunFrames(4);
    EXPECT_EQ(services->Review().LaunchCount(), 2);
    EXPECT_EQ(CountLog("Review could not be sent: InternalError"), 2);
}

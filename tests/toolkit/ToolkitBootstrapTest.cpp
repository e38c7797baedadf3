/*
 * Starts the toolkit on good, changed and broken assets and checks what it leaves behind:
 * registered events, handler counts, log lines, the settings singleton and the callbacks of
 * adverts. A test writes its assets first, then opens the session or lets StartToolkit open it,
 * because the default assets are written only when none exist. OpenSession is called separately
 * where a test must act between the creation of the toolkit instance and its start. Many checks
 * compare whole log lines, so the exact wording and spacing of messages is part of what is tested.
 */
#include <fstream>
#include <string>

#include "ToolkitFixture.h"
#include "platform/sdk/Crypto.h"
#include "toolkit/SDK.h"
#include "toolkit/runtime/ads/AdManager.h"
#include "toolkit/runtime/ads/AdsLimiter.h"
#include "toolkit/runtime/ads/DummyAdsImplementation.h"
#include "toolkit/runtime/core/Encryption.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/SdkAssetsCheck.h"
#include "toolkit/runtime/core/TarvoToolKit.h"
#include "toolkit/runtime/events/EventsObserver.h"

using namespace Tarvo::TarvoToolKit::Runtime;
using ToolkitTests::ToolkitFixture;

namespace {

class ToolkitBootstrapTest : public ToolkitFixture {};

}  // namespace

TEST_F(ToolkitBootstrapTest, StartUpAddsEveryNameBeforeAnybodyRegistersUnderIt) {
    StartToolkit();
    TarvoToolKit& toolkit = TarvoToolKit::Instance();
    ASSERT_TRUE(toolkit.wasInitialized());
    // Contains matches a part of a line, so neither fragment may occur in any message of the
    // start-up, whichever event it names.
    EXPECT_FALSE(log->Contains("wasnt Added"));
    EXPECT_FALSE(log->Contains("is already presented"));

    EventsObserver& hub = EventsObserver::Instance();
    for (const char* name : {"InterstitialShown", "InterstitialHiden", "InterstitialClicked", "RewardedShown",
                             "RewardedHiden", "RewardedClicked", "Start", "Win", "Fail"}) {
        EXPECT_TRUE(hub.HasEvent(name)) << name;
    }
    // These names are asked for through HasEvent2, and their handlers are counted with
    // HandlerCount2. The plain calls are used for the names in the list above.
    for (const char* name : {"InterstitialFailed", "RewardedFailed", "RewardedRewardRecieved"}) {
        EXPECT_TRUE(hub.HasEvent2(name)) << name;
    }
    // The provider's reload and the limiter's cooldown; the ad manager only with automatic interstitials.
    EXPECT_EQ(hub.HandlerCount("RewardedHiden"), 2U);
    EXPECT_EQ(hub.HandlerCount("InterstitialHiden"), 2U);
    EXPECT_EQ(hub.HandlerCount("Start"), 1U);
    // The default ads section is "{}", which leaves automatic interstitials off, so nothing
    // listens to Win. The next test turns them on and expects one handler.
    EXPECT_EQ(hub.HandlerCount("Win"), 0U);
    EXPECT_EQ(hub.HandlerCount2("RewardedFailed"), 1U);
    EXPECT_NE(toolkit.adManager(), nullptr);
    EXPECT_NE(toolkit.analyticsManager(), nullptr);
    EXPECT_NE(toolkit.remoteConfigManager(), nullptr);
    EXPECT_NE(toolkit.nativeRateUs(), nullptr);
}

TEST_F(ToolkitBootstrapTest, AutomaticInterstitialsMakeTheManagerListenToWinAndFail) {
    // Must come before StartToolkit, which opens the session and would otherwise write the default
    // "{}" section.
    WriteAssets(R"({"automaticInterOnComleteLevel": true})");
    StartToolkit();
    EXPECT_EQ(EventsObserver::Instance().HandlerCount("Win"), 1U);
    EXPECT_EQ(EventsObserver::Instance().HandlerCount("Fail"), 1U);
}

TEST_F(ToolkitBootstrapTest, TheInstanceIsOneAndASecondStartUpIsRefused) {
    OpenSession();
    TarvoToolKit& first = TarvoToolKit::Instance();
    EXPECT_EQ(&TarvoToolKit::Instance(), &first);
    // The second object is turned down with one log line, and the address compared below shows
    // that the first one stays in place.
    TarvoToolKit::SetInstance(std::make_unique<TarvoToolKit>());
    EXPECT_EQ(CountLog("Toolkit Instance already exists"), 1);
    EXPECT_EQ(&TarvoToolKit::Instance(), &first);

    StartToolkit();
    ASSERT_TRUE(first.wasInitialized());
    AdManager* manager = first.adManager();
    int initialised = 0;
    // Subscribed after the first start-up, so a count of 0 at the end means that the refused
    // second call did not raise the event again.
    first.Initialized.Subscribe([&] { ++initialised; });
    StartToolkit();
    EXPECT_EQ(CountLog("TarvoToolKit was already initialized"), 1);
    EXPECT_EQ(first.adManager(), manager);
    EXPECT_EQ(initialised, 0);
}

TEST_F(ToolkitBootstrapTest, InitializedIsRaisedOnceWhenStartUpFinishes) {
    OpenSession();
    int raised = 0;
    // The handler has to be added after OpenSession, which provides the instance, and before
    // StartToolkit, which raises the event. The check inside it fixes the order: the flag is
    // already set when handlers run.
    TarvoToolKit::Instance().Initialized.Subscribe([&] {
        ++raised;
        EXPECT_TRUE(TarvoToolKit::Instance().wasInitialized());
    });
    StartToolkit();
    EXPECT_EQ(raised, 1);
}

TEST_F(ToolkitBootstrapTest, KeysAreReadFromTheListAndAMissingNameIsTheEmptyText) {
    OpenSession();
    SDKSettings* settings = SDKSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetKey("GA_GameKey"), "test-analytics-gamekey-0b3c");
    EXPECT_EQ(settings->GetKey("NOPE"), "");
    // An unknown name does not throw. It gives the empty text and logs exactly one line that names
    // it.
    EXPECT_EQ(CountLog("No such key name as = NOPE"), 1);
    EXPECT_EQ(settings->Decrypt().size(), ToolkitTests::TestKeys().size());
}

TEST_F(ToolkitBootstrapTest, TheSettingsAreReleasedAfterStartUpAndLoadedAgainForALaterKeyRead) {
    StartToolkit();
    SDKSettings* reloaded = SDKSettings::Instance();
    ASSERT_NE(reloaded, nullptr);
    // A changed list on disk shows the read went back to the resource.
    auto keys = ToolkitTests::TestKeys();
    // Index 3 is MAX_BannerKey in the order of TestKeys, so a change of that order breaks this
    // test.
    keys[3].second = "test-banner-unit-replaced";
    WriteAssets("{}", keys);
    // Drops the settings loaded above, so that the next Instance call has to read the changed
    // files. Without it the earlier object could answer with the old key.
    SDKSettings::SetInstance(nullptr);
    EXPECT_EQ(SDKSettings::Instance()->GetKey("MAX_BannerKey"), "test-banner-unit-replaced");
}

TEST_F(ToolkitBootstrapTest, WithAdsDisabledTheDummyServesRewardedRequestsAtOnce) {
    WriteAssets(R"({"isEnabled": false})");
    StartToolkit();
    // The dummy's adds are refused: the mediation's start-up added those names first.
    for (const char* name : {"InterstitialShown", "RewardedShown", "InterstitialHiden", "RewardedHiden"}) {
        // The two spaces after the name belong to the message. CountLog compares whole lines, so
        // one space fewer would give a count of 0.
        EXPECT_EQ(CountLog(std::string("Event with name= ") + name + "  is already presented in observer"),
                  1);
    }
    // Records the order of the two callbacks. No frame is run before the check, so both must have
    // been called inside ShowRewardedAd, with closed first.
    std::vector<std::string> order;
    TarvoToolKit::Instance().adManager()->ShowRewardedAd(
        "skin_for_rv", [&] { order.emplace_back("success"); }, [&] { order.emplace_back("closed"); });
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "success"}));
    EXPECT_EQ(CountLog("Show Dummy rw skin_for_rv"), 1);

    bool viaFacade = false;
    Swishfall::Services::SDK().ShowRv("game_offer", [&] { viaFacade = true; });
    EXPECT_TRUE(viaFacade);
    // No hide event was raised, so the cooldown clock did not move.
    AdsLimiter* limiter = TarvoToolKit::Instance().adsLimiter();
    EXPECT_TRUE(limiter->LastAdIsInter());
    // The manual clock has not been moved since start-up, so the limiter still holds its starting
    // value of 30 seconds before now. An advert that counted would have changed it.
    EXPECT_EQ(limiter->LastAdTime(), clock->Now().AddSeconds(-30));
}

TEST_F(ToolkitBootstrapTest, AKeyListThatCannotBeDecryptedLeavesTheToolkitOffWithOneError) {
    // What labels a failure message, and List becomes the whole text of the key list file, written
    // without further encryption.
    struct Case {
        const char* What;
        std::string List;
    };
    // A 32-byte key and a 16-byte IV are valid AES sizes, so this encryption itself succeeds and
    // the case fails only when the list is read with the configured settings.
    const std::string otherKey(32, 'x');
    // The cases break the list at different stages: the encoding, the decryption, the JSON, the
    // set of keys and the size. Those built with AESEncryption decrypt properly and so get as far
    // as the checks on their content.
    const Case cases[] = {
        {"not Base64", "this is not base64 at all!"},
        {"another key", Platform::Crypto::Base64Encode(*Platform::Crypto::AesCbcEncrypt(
                            R"({"keys": []})", otherKey, std::string(16, 'y')))},
        {"not a key list", Encryption::AESEncryption(R"({"keys": [{"_keyName": "A"}]})")},
        {"malformed JSON",
         Encryption::AESEncryption(R"({"keys": [{"_keyName": "A", "_key": "secret-fragment)")},
        {"junk after a NUL byte", Encryption::AESEncryption(WriteSdkKeyList(ToolkitTests::TestKeys()) +
                                                            std::string(1, '\0') + "secret-fragment")},
        {"a key missing", Encryption::AESEncryption(WriteSdkKeyList([] {
             auto keys = ToolkitTests::TestKeys();
             // Removes the first pair, MAX_SdkKey, so the list is well formed but incomplete.
             keys.erase(keys.begin());
             return keys;
         }()))},
        {"an empty key", Encryption::AESEncryption(WriteSdkKeyList([] {
             auto keys = ToolkitTests::TestKeys();
             // Keeps the name MAX_RewardedKey but leaves its value empty, which must be refused
             // just as a missing name is.
             keys[2].second.clear();
             return keys;
         }()))},
        {"over the size limit", std::string(SDKSettings::MAX_KEY_LIST_BYTES + 1, 'A')},
    };
    for (const Case& c : cases) {
        WriteAssets("{}", {}, c.List);
        // The session holds a plain pointer to the services, so it goes first. With the session
        // gone StartToolkit opens a new one, and the new capture below keeps the lines of earlier
        // cases out of the counts.
        session.reset();
        services.reset();
        log = std::make_unique<Platform::LogCapture>();
        StartToolkit();
        EXPECT_FALSE(TarvoToolKit::Instance().wasInitialized()) << c.What;
        int errors = 0;
        for (const auto& line : log->Lines()) {
            errors += line.Level == Platform::LogLevel::Error ? 1 : 0;
        }
        EXPECT_EQ(errors, 1) << c.What << "\n" << log->Joined();
        // The line --check-assets prints for the same assets.
        const std::vector<std::string> problems = CheckSdkAssets(assetsDir);
        ASSERT_FALSE(problems.empty()) << c.What;
        // Searching backwards from position 0 can match only at the start, so the problem must
        // begin with the file's name.
        EXPECT_EQ(problems[0].rfind("sdk/sdk_keys.txt", 0), 0U) << problems[0];
        // The whole line must be equal, so the message at start-up and the result of the assets
        // check cannot drift apart.
        EXPECT_EQ(CountLog(ToolkitOffLine(problems[0])), 1) << c.What << "\n" << log->Joined();
        // Two cases put this text inside the encrypted list. An error that quoted the decrypted
        // content would show it here.
        EXPECT_FALSE(log->Contains("secret-fragment")) << c.What;
    }
}

TEST_F(ToolkitBootstrapTest, EverySdkCallOfAToolkitLeftOffIsANoOpLoggedForDebuggingOnly) {
    // This key list cannot be decrypted, so start-up runs but leaves the toolkit off.
    WriteAssets("{}", {}, "garbage");
    StartToolkit();
    ASSERT_FALSE(TarvoToolKit::Instance().wasInitialized());
    Swishfall::Services::SDK sdk;
    bool rewarded = false;
    sdk.ShowRv("win_screen_roulette", [&] { rewarded = true; });
    sdk.ShowInter("enter_bonus_level");
    sdk.SendLevelStart(1, 1, 0, "regular");
    sdk.SendLevelCompleted();
    sdk.SendLevelFailed();
    RunSeconds(3);
    EXPECT_FALSE(rewarded);
    // The start-up said so in its one line; the calls after it do not repeat it at the console's levels.
    for (const auto& line : log->Lines()) {
        if (line.Text.rfind("SDK.", 0) == 0) {
            EXPECT_EQ(line.Level, Platform::LogLevel::Debug) << line.Text;
        }
    }
    EXPECT_TRUE(
        log->Contains("SDK.ShowRv(win_screen_roulette) ignored: the service toolkit is not initialised"));
    EXPECT_TRUE(log->Contains("SDK.ShowInter(enter_bonus_level) ignored"));
    EXPECT_TRUE(log->Contains("SDK.SendLevelStart ignored"));
    EXPECT_TRUE(log->Contains("SDK.SendLevelCompleted ignored"));
    EXPECT_TRUE(log->Contains("SDK.SendLevelFailed ignored"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(ToolkitBootstrapTest, AnSdkCallBeforeAnyStartUpIsAnError) {
    // The session exists but StartToolkit is not called. That is the difference from the test
    // above: with no start-up tried, the same message is logged as an error instead of at debug
    // level.
    OpenSession();
    Swishfall::Services::SDK().SendLevelFailed();
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 1U) << log->Joined();
    EXPECT_EQ(lines[0].Level, Platform::LogLevel::Error);
    EXPECT_EQ(lines[0].Text, "SDK.SendLevelFailed ignored: the service toolkit is not initialised");
}

TEST_F(ToolkitBootstrapTest, AMissingSettingsAssetIsReportedByItsFileName) {
    OpenSession();
    // The file is removed after OpenSession because that call would write it again if it were
    // missing. StartToolkit finds the session already open and writes nothing.
    std::filesystem::remove(assetsDir / "sdk" / "SdkKeySettings.json");
    StartToolkit();
    EXPECT_FALSE(TarvoToolKit::Instance().wasInitialized());
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 1U) << log->Joined();
    EXPECT_EQ(lines[0].Text.rfind("sdk/SdkKeySettings.json: file not found", 0), 0U) << lines[0].Text;
    EXPECT_EQ(lines[0].Text, ToolkitOffLine(CheckSdkAssets(assetsDir).at(0)));
}

TEST_F(ToolkitBootstrapTest, BadSettingsFieldsAreNamed) {
    // Each first text becomes the adsSettings object of the asset, which is why the expected
    // messages start with that path. The cases cover a wrong type, a value out of range and a
    // misspelt name.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"isEnabled": 1})", "adsSettings.isEnabled: expected a boolean"},
        {R"({"minLevelToShowAd": -1})", "adsSettings.minLevelToShowAd: -1 is out of range"},
        {R"({"isEnabld": true})", "adsSettings.isEnabld: unknown field"},
    };
    for (const auto& [ads, message] : cases) {
        WriteAssets(ads);
        try {
            SDKSettings::Load(assetsDir);
            // Reached only when Load accepted the bad section. It records a failure without ending
            // the test, so the remaining cases still run.
            ADD_FAILURE() << ads;
        } catch (const Platform::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // Written directly because WriteAssets always puts sdk_keys.txt in this field. The temporary
    // stream closes at the end of the statement, so Load reads the complete file.
    std::ofstream(assetsDir / "sdk" / "SdkKeySettings.json") << R"({"textKeys": "../../etc/passwd"})";
    EXPECT_THROW(SDKSettings::Load(assetsDir), Platform::DataError);
}

/*
 * Checks when an interstitial may be shown, by feeding a limiter hub events, remote values and a
 * clock the test moves by hand. Build writes the settings, opens the session and creates the hub's
 * triggers before it constructs the limiter. From then on level starts and closed adverts arrive
 * through those triggers, and new remote values through Publish. Played time lives in the store,
 * so it carries over from one limiter to the next.
 */
#include <map>
#include <string>

#include "ToolkitFixture.h"
#include "toolkit/runtime/ads/AdsLimiter.h"
#include "toolkit/runtime/events/EventsObserver.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigsHandler.h"

using namespace Tarvo::TarvoToolKit::Runtime;
using ToolkitTests::ToolkitFixture;

namespace {

// Remote values from a map; Publish stands for the service reporting new values.
class MapRemoteConfig final : public RemoteConfigsHandler {
public:
    std::string GetValue(const std::string& key, const std::string& defaultValue) override {
        auto it = Values.find(key);
        // A missing key gives back the caller's own default, so an empty map leaves the settings
        // in force.
        return it != Values.end() ? it->second : defaultValue;
    }
    void Publish() { InvokeConfigUpdate(); }
    std::map<std::string, std::string> Values;
};

// The limiter on its own, with the hub names it listens to and their triggers.
class AdsLimiterTest : public ToolkitFixture {
protected:
    // The default "{}" leaves each setting at its built-in value, such as a cooldown of 30 s and
    // 120 s of play.
    void Build(const std::string& adsSettings = "{}") {
        WriteAssets(adsSettings);
        OpenSession();
        EventsObserver& hub = EventsObserver::Instance();
        start = hub.AddEvent("Start");
        interHidden = hub.AddEvent("InterstitialHiden");
        rewardedHidden = hub.AddEvent("RewardedHiden");
        limiter = std::make_unique<AdsLimiter>(&remote);
    }
    void StartLevel(const std::string& level) { start("LevelStart", level); }

    MapRemoteConfig remote;
    ObserverTrigger start;
    ObserverTrigger interHidden;
    ObserverTrigger rewardedHidden;
    // Declared after remote so that it is destroyed first, while the handler it registered with
    // still exists.
    std::unique_ptr<AdsLimiter> limiter;
};

}  // namespace

TEST_F(AdsLimiterTest, TheLevelRuleWaitsForTheMinimumLevelToStart) {
    Build();
    EXPECT_FALSE(limiter->CanShowInter());  // no level started yet
    StartLevel("1");
    EXPECT_FALSE(limiter->CanShowInter());  // entering the tournament right after level 1 shows none
    // A level that does not parse is dropped and the last good one stays, so the level remains 1.
    StartLevel("not a number");
    EXPECT_EQ(limiter->CurrentLevel(), 1);
    StartLevel("2");
    // Start-up counts as an interstitial closed 30 s earlier, and the cooldown is strict.
    EXPECT_FALSE(limiter->CanShowInter());
    Advance(1);
    EXPECT_TRUE(limiter->CanShowInter());
}

TEST_F(AdsLimiterTest, CooldownsAreStrictInWholeSecondsAfterEitherKindOfAdvert) {
    Build(R"({"interstitialCD_aInter": 30, "interstitialCD_aRewarded": 20})");
    StartLevel("5");
    struct Case {
        ObserverTrigger* Hidden;
        double SecondsLater;
        bool CanShow;
    };
    // Elapsed time is cut to whole seconds and must then exceed the cooldown: 30.9 s counts as 30,
    // which is not more than 30, while 31 is. After a rewarded advert the limit is 20, so 20.99
    // fails and 21 passes.
    const Case cases[] = {
        {&interHidden, 30.0, false},    {&interHidden, 30.9, false},     {&interHidden, 31.0, true},
        {&rewardedHidden, 20.0, false}, {&rewardedHidden, 20.99, false}, {&rewardedHidden, 21.0, true},
    };
    // The cases share one limiter, since closing an advert starts the wait afresh.
    for (const Case& c : cases) {
        (*c.Hidden)("unit", {});
        Advance(c.SecondsLater);
        EXPECT_EQ(limiter->CanShowInter(), c.CanShow)
            << (c.Hidden == &interHidden ? "after an interstitial, " : "after a rewarded advert, ")
            << c.SecondsLater;
    }
}

TEST_F(AdsLimiterTest, ThePlayTimeRuleSumsPlayAcrossLaunches) {
    Build(R"({"useMinLevels": false, "minPlaytimeToShowAd": 120})");
    // Written after the limiter was built, so the limiter has to add to the stored total and not
    // to a copy taken at construction.
    store.SetInt("playedTime", 100);  // an earlier launch
    Advance(19.5);
    EXPECT_FALSE(limiter->IsFirstInterAvaliable());
    // 100 + 19.5 is stored as 119 because the store holds whole seconds.
    EXPECT_EQ(store.GetInt("playedTime"), 119);
    // Checking often must not lose the half seconds in between.
    Advance(0.5);
    // Unlike the cooldowns this limit is inclusive: exactly 120 s is enough.
    EXPECT_TRUE(limiter->IsFirstInterAvaliable());
    EXPECT_EQ(store.GetInt("playedTime"), 120);

    // The next launch carries on from the stored total.
    limiter = std::make_unique<AdsLimiter>(&remote);
    Advance(5);
    EXPECT_TRUE(limiter->IsFirstInterAvaliable());
    // The new limiter counts from its own creation and adds 5 to the stored 120.
    EXPECT_EQ(store.GetInt("playedTime"), 125);
    // A clock set back takes nothing away.
    Advance(-3600);
    // Called for its effect on the store, which is updated during this check.
    limiter->IsFirstInterAvaliable();
    EXPECT_EQ(store.GetInt("playedTime"), 125);
}

TEST_F(AdsLimiterTest, RemoteValuesOverrideTheSettingsAndBadOnesAreIgnored) {
    // Set before Build because the limiter reads remote values as it is constructed. "45" and " 3
    // " are taken, the latter despite its spaces, while "x" and "60.5" are not whole numbers and
    // leave the defaults 30 and 120.
    remote.Values = {
        {"inters_cd", "45"}, {"inters_cd_rv", "x"}, {"inters_level", " 3 "}, {"inters_seconds", "60.5"}};
    Build();
    EXPECT_EQ(limiter->InterstitialCooldownAfterInter(), 45);
    EXPECT_EQ(limiter->InterstitialCooldownAfterRewarded(), 30);
    EXPECT_EQ(limiter->MinLevelToShowAd(), 3);
    EXPECT_EQ(limiter->MinPlaytimeToShowAd(), 120);

    // The order matters. "2" parses but is not 1, so it turns the rule off, and "yes" does not
    // parse and keeps the false that "2" left behind.
    const std::pair<const char*, bool> useLevels[] = {
        {"0", false}, {"1", true}, {"2", false}, {"yes", false}, {"1", true}};
    for (const auto& [text, expected] : useLevels) {
        remote.Values["inters_uselvls"] = text;
        remote.Publish();
        EXPECT_EQ(limiter->UseMinLevels(), expected) << text;
    }
    remote.Values["inters_uselvls"] = "yes";  // does not parse: the rule stays as it was
    remote.Publish();
    EXPECT_TRUE(limiter->UseMinLevels());
    // Too large for a 32-bit int, so it is ignored like text that does not parse and the earlier
    // 45 stays.
    remote.Values["inters_cd"] = "99999999999";
    remote.Publish();
    EXPECT_EQ(limiter->InterstitialCooldownAfterInter(), 45);
}

TEST_F(AdsLimiterTest, TheDefaultPassedIsTheCurrentValue) {
    class Recording final : public RemoteConfigsHandler {
    public:
        std::string GetValue(const std::string& key, const std::string& defaultValue) override {
            // Notes the default offered for each key, then returns it so that the limiter's values
            // do not change.
            Asked[key] = defaultValue;
            return defaultValue;
        }
        std::map<std::string, std::string> Asked;
    } recording;
    Build(R"({"useMinLevels": false, "minLevelToShowAd": 4})");
    limiter = std::make_unique<AdsLimiter>(&recording);
    // Defaults travel as text: the settings' false becomes "0" and 4 becomes "4", with built-in
    // values for the rest.
    EXPECT_EQ(recording.Asked, (std::map<std::string, std::string>{{"inters_cd", "30"},
                                                                   {"inters_cd_rv", "30"},
                                                                   {"inters_level", "4"},
                                                                   {"inters_seconds", "120"},
                                                                   {"inters_uselvls", "0"}}));
    limiter.reset();  // before the handler it registered with
}

TEST_F(AdsLimiterTest, ADestroyedLimiterNoLongerListens) {
    Build();
    limiter.reset();
    // The hub outlives the limiter, so a handler left behind would be called on a dead object.
    EXPECT_EQ(EventsObserver::Instance().HandlerCount("Start"), 0U);
    EXPECT_EQ(EventsObserver::Instance().HandlerCount("InterstitialHiden"), 0U);
    remote.Publish();  // would reach the destroyed limiter if it were still registered
}

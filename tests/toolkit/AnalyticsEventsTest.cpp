/*
 * Follows level and design events from the public SDK calls to the two places they end up: the
 * event records of the local services and the listeners on the hub. A level start is remembered,
 * and the later completion or failure takes its level fields from it and adds the time passed.
 * Further tests cover a toolkit that stays off for lack of a key and the dummy that only logs and
 * notifies the hub.
 */
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/SDK.h"
#include "toolkit/runtime/analytics/AnalyticsEvents.h"
#include "toolkit/runtime/analytics/AnalytycsManager.h"
#include "toolkit/runtime/analytics/DummyAnalytics.h"
#include "toolkit/runtime/core/SdkAssetsCheck.h"
#include "toolkit/runtime/core/TarvoToolKit.h"
#include "toolkit/runtime/events/EventsObserver.h"

using namespace Tarvo::TarvoToolKit::Runtime;
using ToolkitTests::ToolkitFixture;

namespace {

class AnalyticsEventsTest : public ToolkitFixture {
protected:
    // Turns each hub call into one line such as "Start LevelStart 12", which lets a test compare
    // names, texts and levels together. Tests that use it call it once the session is open and
    // before they send anything.
    void ListenToTheHub() {
        for (const char* name : {"Start", "Win", "Fail"}) {
            EventsObserver::Instance().RegisterAction(
                name, MakeObserverAction([this, name](const std::string& text, const ObserverValue& level) {
                    hub.push_back(std::string(name) + " " + text + " " + ToText(level));
                }));
        }
    }
    std::vector<Platform::DataNode> Progression() const { return EventsOf("analytics", "progression"); }

    Swishfall::Services::SDK sdk;
    std::vector<std::string> hub;
};

}  // namespace

TEST_F(AnalyticsEventsTest, ALevelSendsItsFieldsAndTheHubHearsLevelStartAndLevelComplete) {
    StartToolkit();
    ListenToTheHub();
    // The arguments are level number, cycle, position and type, in that order. The distinct values
    // 12, 2 and 11 would reveal a swap.
    sdk.SendLevelStart(12, 2, 11, "regular");
    Advance(7.9);
    sdk.SendLevelCompleted();

    EXPECT_EQ(hub, (std::vector<std::string>{"Start LevelStart 12", "Win LevelComplete 12"}));
    const auto events = Progression();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].String("status"), "Start");
    EXPECT_EQ(events[0].String("progression01"), "World");
    EXPECT_EQ(events[0].String("progression02"), "12");
    EXPECT_EQ(events[0].String("progression03"), "Phase");
    const Platform::DataNode start = events[0].Child("fields");
    // Keys are compared as a list, so their order is checked as well as their presence.
    EXPECT_EQ(start.Keys(), (std::vector<std::string>{"level_cycle_number", "level_number", "level_position",
                                                      "level_type"}));
    EXPECT_EQ(start.Int("level_cycle_number"), 2);
    EXPECT_EQ(start.Int("level_number"), 12);
    EXPECT_EQ(start.Int("level_position"), 11);
    EXPECT_EQ(start.String("level_type"), "regular");

    EXPECT_EQ(events[1].String("status"), "Complete");
    const Platform::DataNode complete = events[1].Child("fields");
    // The completion repeats the cycle, number and position from the start, and carries the time
    // in place of the type.
    EXPECT_EQ(complete.Keys(), (std::vector<std::string>{"level_cycle_number", "level_number",
                                                         "level_position", "level_time"}));
    EXPECT_EQ(complete.Int("level_time"), 7);  // whole seconds, truncated
}

TEST_F(AnalyticsEventsTest, AFailureRightAfterAStartTakesNoTimeAndTheHubHearsLevelFail) {
    StartToolkit();
    ListenToTheHub();
    sdk.SendLevelStart(1, 1, 0, "bonus");
    sdk.SendLevelFailed();
    EXPECT_EQ(hub.back(), "Fail LevelFail 1");
    const auto events = Progression();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[1].String("status"), "Fail");
    // No time was advanced between the two calls, so the difference is exactly 0.
    EXPECT_EQ(events[1].Child("fields").Int("level_time"), 0);
}

TEST_F(AnalyticsEventsTest, ATournamentRoundReportsItsRoundAsTheLevel) {
    StartToolkit();
    sdk.SendLevelStart(3, 1, 2, "tournament");
    // Using at makes the test fail with an exception if no event was sent, where an index would
    // read past the end.
    const auto fields = Progression().at(0).Child("fields");
    EXPECT_EQ(fields.Int("level_number"), 3);
    EXPECT_EQ(fields.Int("level_cycle_number"), 1);
    EXPECT_EQ(fields.Int("level_position"), 2);
    EXPECT_EQ(fields.String("level_type"), "tournament");
}

TEST_F(AnalyticsEventsTest, ACompletionWithoutAStartSendsTheInitialValues) {
    StartToolkit();
    ListenToTheHub();
    Advance(5);
    sdk.SendLevelCompleted();
    // With no start to take a level from, the completion still goes out and reports level 0.
    EXPECT_EQ(hub, std::vector<std::string>{"Win LevelComplete 0"});
    const auto fields = Progression().at(0).Child("fields");
    EXPECT_EQ(fields.Int("level_number"), 0);
    EXPECT_EQ(fields.Int("level_time"), 5);  // counted from the toolkit's start, not from year 1
    // The initial type is "Regular" with a capital, unlike the lower-case "regular" the other
    // tests pass in.
    EXPECT_TRUE(log->Contains("LevelComplete level = 0 time = 5 cycle = 0 index = 0 type = Regular"));
}

TEST_F(AnalyticsEventsTest, DesignEventsGoToTheAttributionSdkWithTheirValues) {
    StartToolkit();
    AnalytycsManager& manager = *TarvoToolKit::Instance().analyticsManager();
    // Through the manager, design events reach the attribution service. An empty parameter list
    // still gives an event, just without fields.
    manager.SendDesignEvent("shop_open", {});
    manager.SendDesignEvent("skin_bought", {{"skin", "ball_red"}, {"price", "300"}});
    const auto events = EventsOf("attribution", "in_app_event");
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].String("name"), "shop_open");
    EXPECT_TRUE(events[0].Child("fields").Keys().empty());
    // The fields keep the order in which they were passed: "skin" before "price", which is not
    // alphabetical.
    EXPECT_EQ(events[1].Child("fields").Keys(), (std::vector<std::string>{"skin", "price"}));
    EXPECT_EQ(events[1].Child("fields").String("price"), "300");

    // Built directly to bypass the manager, so this event lands under "analytics" instead of
    // "attribution".
    AnalyticsEvents direct;  // the analytics SDK's own path, when a build selects it
    direct.SendDesignEvent("tutorial_done", {});
    const auto design = EventsOf("analytics", "design");
    ASSERT_EQ(design.size(), 1U);
    EXPECT_TRUE(design[0].Child("fields").Keys().empty());
}

TEST_F(AnalyticsEventsTest, AKeyListWithoutTheAnalyticsSecretKeyLeavesTheToolkitOffAsTheCheckSays) {
    auto keys = ToolkitTests::TestKeys();
    // Relies on the position of this key in TestKeys. If that list is reordered, the message
    // expected below no longer matches.
    keys.erase(keys.begin() + 6);  // GA_SecretKey
    WriteAssets("{}", keys);
    const std::vector<std::string> problems = CheckSdkAssets(assetsDir);
    ASSERT_EQ(problems, std::vector<std::string>{"sdk/sdk_keys.txt: the SDK key list lacks GA_SecretKey"});
    StartToolkit();
    ASSERT_FALSE(TarvoToolKit::Instance().wasInitialized());
    // The line logged at start-up is built from the same problem text the check returned, so the
    // two must agree word for word, and it appears once.
    EXPECT_EQ(CountLog(ToolkitOffLine(problems[0])), 1) << log->Joined();
    // Calls made while the toolkit is off must neither fail nor leave a record.
    sdk.SendLevelStart(2, 1, 1, "regular");
    EXPECT_TRUE(Progression().empty());
}

TEST_F(AnalyticsEventsTest, TheDummyLogsItsEventsAndPassesTheLevelAsANumber) {
    // Only a session is opened here: the dummy works without the toolkit having been started.
    OpenSession();
    DummyAnalytics dummy;
    ListenToTheHub();
    dummy.SendLevelStartEvent(4, 1, 3, "regular");
    dummy.SendLevelCompletedEvent();
    dummy.SendDesignEvent("e", {{"a", "1"}});
    // The dummy says "LevelWin" where the real path says "LevelComplete". The 4 in the second
    // entry is remembered from the start event.
    EXPECT_EQ(hub, (std::vector<std::string>{"Start LevelStart 4", "Win LevelWin 4"}));
    EXPECT_TRUE(log->Contains(
        "[DummyDesignEvent] LevelStart with level = 4 cycleNumber = 1 levelIndex = 3 LevelType = regular"));
    EXPECT_TRUE(log->Contains("[DummyDesignEvent] event name = e + values = key = a value = 1 "));
}

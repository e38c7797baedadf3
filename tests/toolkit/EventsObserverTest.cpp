/*
 * Checks a publish/subscribe hub that maps event names to ordered handler lists, and the helper
 * that builds such names from enumerations. A producer adds a name and gets back a trigger;
 * handlers registered under that name run when the trigger, or an invoke by name, raises it. A
 * name has to be added before handlers are registered on it, since earlier registrations are
 * refused. Refusals surface as error lines in the log, so the fixture routes the toolkit's logger
 * into the captured engine log. Two- and three-parameter events are kept as separate families,
 * even under one name.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/events/AdEventsNameCreator.h"
#include "toolkit/runtime/events/EventsObserver.h"

using namespace Tarvo::TarvoToolKit::Runtime;

namespace {

class EventsObserverTest : public ::testing::Test {
protected:
    // Both switches are process-wide. Routing has to be on before a test acts, or the refusals
    // would not reach the capture that the assertions read.
    EventsObserverTest() {
        Platform::Log::SetConsoleEnabled(false);
        TarvoGamesLoger::SetRoutedToEngineLog(true);
    }
    // Puts both switches back, because they outlive the fixture and would change what later tests
    // in the same program log.
    ~EventsObserverTest() override {
        TarvoGamesLoger::SetRoutedToEngineLog(false);
        Platform::Log::SetConsoleEnabled(true);
    }

    std::vector<std::string> Reports() const {
        std::vector<std::string> texts;
        for (const auto& line : log.Lines()) {
            texts.push_back(line.Text);
        }
        return texts;
    }

    // Builds a handler that appends "tag:p1:p2" to the seen list, so one vector shows which
    // handlers ran, in what order and with which values. It holds a pointer to the fixture and
    // must not be run after the test ends.
    ObserverAction Recorder(const std::string& tag) {
        return MakeObserverAction([this, tag](const std::string& p1, const ObserverValue& p2) {
            seen.push_back(tag + ":" + p1 + ":" + ToText(p2));
        });
    }

    Platform::LogCapture log;
    EventsObserver hub;
    std::vector<std::string> seen;
};

}  // namespace

// The texts are compared whole because their spacing differs between calls: registering on a
// missing two-parameter name reports "name= Win wasnt Added", while Invoke reports "name=Win wasnt
// Added". Tidying a message in the hub therefore breaks this test.
TEST_F(EventsObserverTest, RefusalsAreReportedWithTheirExactTexts) {
    const auto twoParameter = MakeObserverAction([](const std::string&, const ObserverValue&) {});
    const auto threeParameter =
        MakeObserverAction2([](const std::string&, const ObserverValue&, const ObserverValue&) {});
    // One name per family is present, so adding it again is refused as a duplicate, while "Win"
    // and "InterstitialFailed" stay absent for the other cases.
    hub.AddEvent("Start");
    hub.AddEvent2("RewardedFailed");
    struct Case {
        std::function<void()> Refused;
        const char* Report;
    };
    const std::vector<Case> cases = {
        {[&] { hub.AddEvent("Start"); }, "Event with name= Start  is already presented in observer"},
        {[&] { hub.RemoveEvent("Win"); }, "Event with name= Win  wasnt presented for removal"},
        {[&] { hub.RegisterAction("Win", twoParameter); }, "Event with name= Win wasnt Added"},
        {[&] { hub.RemoveAction("Win", twoParameter); }, "Event with name= Win wasnt Added"},
        {[&] { hub.InvokeEvent("Win", "LevelComplete", 3); },
         "Event with name= Win  is not present in observer"},
        {[&] { hub.Invoke("Win", "LevelComplete", 3); }, "Event with name=Win wasnt Added"},
        {[&] { hub.AddEvent2("RewardedFailed"); },
         "Event with name=RewardedFailed is already presented in observer"},
        {[&] { hub.RemoveEvent2("InterstitialFailed"); },
         "Event with name=InterstitialFailed wasnt presented for removal"},
        {[&] { hub.RegisterAction("InterstitialFailed", threeParameter); },
         "Event with name=InterstitialFailed wasnt Added"},
        {[&] { hub.RemoveAction("InterstitialFailed", threeParameter); },
         "Event with name=InterstitialFailed wasnt Added"},
        {[&] { hub.Invoke("InterstitialFailed", "unit", {}, {}); },
         "Event with name=InterstitialFailed wasnt Added"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps the count at one line for this call alone; the fixture's
        // own capture goes on collecting across cases.
        Platform::LogCapture one;
        c.Refused();
        const auto lines = one.Lines();
        // Fatal on purpose: the next lines index the first entry, which must exist.
        ASSERT_EQ(lines.size(), 1U) << c.Report;
        EXPECT_EQ(lines[0].Text, c.Report);
        EXPECT_EQ(lines[0].Level, Platform::LogLevel::Error);
    }
    EXPECT_EQ(hub.HandlerCount("Start"), 0U);
    // The refused calls on "Win" must not have created the entry as a side effect.
    EXPECT_FALSE(hub.HasEvent("Win"));
}

TEST_F(EventsObserverTest, AHandlerRegisteredBeforeItsNameIsAddedNeverRuns) {
    // The name is absent here, so the handler is discarded rather than kept until the name
    // appears.
    hub.RegisterAction("Start", Recorder("early"));
    ObserverTrigger start = hub.AddEvent("Start");
    ASSERT_TRUE(static_cast<bool>(start));
    start("LevelStart", std::string("1"));
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventsObserverTest, HandlersRunInOrderWithTheProducersParametersAndDuplicatesCount) {
    // The name comes from the enumeration while the handlers below use the literal "Start"; the
    // test passes only while the two agree.
    ObserverTrigger start = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Start));
    // Kept in a variable because the same action is registered twice and later handed to
    // RemoveAction to be matched.
    const auto a = Recorder("a");
    hub.RegisterAction("Start", a);
    hub.RegisterAction("Start", Recorder("b"));
    hub.RegisterAction("Start", a);
    start("LevelStart", std::string("4"));
    EXPECT_EQ(seen, (std::vector<std::string>{"a:LevelStart:4", "b:LevelStart:4", "a:LevelStart:4"}));

    seen.clear();
    hub.RemoveAction("Start", a);  // the last registration only
    hub.InvokeEvent("Start", "LevelStart", 5);
    // Starting from a, b, a, dropping the last match leaves a, b. Dropping the first would have
    // left b, a, so the order tells the two apart.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:LevelStart:5", "b:LevelStart:5"}));
}

TEST_F(EventsObserverTest, AddingTwiceKeepsTheFirstTriggerAndRaisingWithNoHandlersIsSilent) {
    ObserverTrigger first = hub.AddEvent("Win");
    // A refused add returns an empty trigger, so a caller has to keep the one from the first add.
    EXPECT_FALSE(static_cast<bool>(hub.AddEvent("Win")));
    // Opened after the duplicate add, whose error line would otherwise make the silence check
    // fail.
    Platform::LogCapture quiet;
    first("LevelComplete", std::string("2"));
    EXPECT_TRUE(quiet.Lines().empty());
    hub.RegisterAction("Win", Recorder("w"));
    first("LevelComplete", std::string("2"));
    EXPECT_EQ(seen, std::vector<std::string>{"w:LevelComplete:2"});
}

// A trigger finds its entry by name when it is raised, not when it is handed out. It therefore
// fails while the name is absent and works again once the name is added anew.
TEST_F(EventsObserverTest, RemovingANameDropsItsHandlersAndOldTriggersReachTheNewEntry) {
    ObserverTrigger old = hub.AddEvent("Fail");
    hub.RegisterAction("Fail", Recorder("gone"));
    EXPECT_TRUE(static_cast<bool>(hub.RemoveEvent("Fail")));
    old("LevelFail", std::string("1"));  // the name is absent: refused with Invoke's report
    EXPECT_TRUE(log.Contains("Event with name=Fail wasnt Added"));
    hub.RegisterAction("Fail", Recorder("too early"));

    hub.AddEvent("Fail");
    // Neither the handler of the removed entry nor the one registered while the name was absent
    // carries over to the new entry.
    EXPECT_EQ(hub.HandlerCount("Fail"), 0U);
    hub.RegisterAction("Fail", Recorder("new"));
    old("LevelFail", std::string("1"));
    EXPECT_EQ(seen, std::vector<std::string>{"new:LevelFail:1"});
}

TEST_F(EventsObserverTest, TheTwoFamiliesAreIndependent) {
    ObserverTrigger two = hub.AddEvent("Same");
    ObserverTrigger2 three = hub.AddEvent2("Same");
    hub.RegisterAction("Same", Recorder("two"));
    // The type of the action picks the family, so the same call and the same name land in the
    // three-parameter list here.
    hub.RegisterAction("Same", MakeObserverAction2([this](const std::string& p1, const ObserverValue& p2,
                                                          const ObserverValue& p3) {
                           seen.push_back("three:" + p1 + ":" + ToText(p2) + ":" + ToText(p3));
                       }));
    three("unit", Platform::Sdk::AdReward{"coins", 5}, std::string("info"));
    EXPECT_EQ(seen, std::vector<std::string>{"three:unit:Reward: 5 coins:info"});
    hub.RemoveEvent2("Same");
    seen.clear();
    // Removing the three-parameter entry leaves this one working. An empty value turns into empty
    // text, hence the trailing colon in "two:p:".
    two("p", {});
    EXPECT_EQ(seen, std::vector<std::string>{"two:p:"});
}

// The hub does not catch what a handler throws: the exception ends the raise, handlers registered
// later are skipped, and the code that raised the event has to deal with it.
TEST_F(EventsObserverTest, AHandlerThatThrowsStopsTheRaiseAndReachesTheProducer) {
    ObserverTrigger start = hub.AddEvent("Start");
    hub.RegisterAction("Start", MakeObserverAction([](const std::string&, const ObserverValue&) {
                           throw std::runtime_error("handler failed");
                       }));
    hub.RegisterAction("Start", Recorder("later"));
    EXPECT_THROW(start("LevelStart", std::string("1")), std::runtime_error);
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventsObserverTest, TheProcessWideHubKeepsTheFirstStoredInstance) {
    // Starts from no instance, since an earlier test in the same program may have left one behind.
    EventsObserver::DestroyInstance();
    EventsObserver& first = EventsObserver::Instance();
    EXPECT_EQ(&EventsObserver::Instance(), &first);
    // An instance already exists, so the new one is not adopted; references handed out earlier
    // stay valid.
    EventsObserver::SetInstance(std::make_unique<EventsObserver>());
    EXPECT_EQ(&EventsObserver::Instance(), &first);
    EXPECT_TRUE(log.Lines().empty());  // ignored silently
    EventsObserver::DestroyInstance();
    // Instance creates the hub on demand, while TryInstance answers null, which makes it the call
    // that can prove the hub is gone.
    EXPECT_EQ(EventsObserver::TryInstance(), nullptr);
}

// A name is the advert type followed by the action, joined without a separator: Banner and Loaded
// give "BannerLoaded". Spellings such as "Hiden" are part of the names, so renaming an enumerator
// changes the event that handlers must ask for.
TEST(AdEventsNameCreatorTest, NamesAreTheEnumerationSpellings) {
    EXPECT_EQ(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden), "InterstitialHiden");
    EXPECT_EQ(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::RewardRecieved),
              "RewardedRewardRecieved");
    EXPECT_EQ(AdEventsNameCreator::GetName(AdTypes::Banner, AdActionsEnum::Loaded), "BannerLoaded");
    EXPECT_EQ(AdEventsNameCreator::GetName(GameLoopEnum::Fail), "Fail");
}

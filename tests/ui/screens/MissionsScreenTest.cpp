#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/match/TestRecord.h"
#include "core/match/Timer.h"
#include "devutilities/services/CoroutineRunner.h"
#include "meta/MetaTestSupport.h"
#include "meta/missions/MissionsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIParticleBurst.h"
#include "toolkit/SDK.h"
#include "ui/screens/missions/MissionRowView.h"
#include "ui/screens/missions/MissionsScreenView.h"

using Swishfall::Meta::Missions::MissionConfig;
using Swishfall::UI::ViewModels::MissionRowViewModel;
using Swishfall::UI::ViewModels::MissionsScreenViewModel;
using Swishfall::UI::Views::MissionRowView;
using Swishfall::UI::Views::MissionsScreenView;

namespace {

// RunSeconds turns seconds into frames with this rate, so the timings below hold as long as the
// engine counts sixty frames as one second of game time.
constexpr int FRAMES_PER_SECOND = 60;

// Adverts that grant their reward at once, never, or when the test says (as a slow advert would).
class AdvertSdk final : public Swishfall::Services::SDK {
public:
    enum class Mode { Grant, Fail, Hold };

    void Initialize() override {}
    // The placement is noted before the mode is looked at, so a failed or held advert appears in
    // Placements too. In Fail mode the callback is simply dropped and nobody is told.
    void ShowRv(const std::string& placement, std::function<void()> onSuccess) override {
        Placements.push_back(placement);
        if (AdvertMode == Mode::Grant && onSuccess) {
            onSuccess();
        } else if (AdvertMode == Mode::Hold) {
            // Keeps the callback alive after the call returns, until the test runs it. A second
            // held advert would replace the first.
            Held = std::move(onSuccess);
        }
    }

    Mode AdvertMode = Mode::Grant;
    std::vector<std::string> Placements;
    std::function<void()> Held;
};

// Three missions on three counters (targets 3, 5 and 100; rewards 50, 60 and 70), dealt on a record with a
// fixed clock; the screen is built headless on the real task runner.
class MissionsScreenTest : public testing::Test {
protected:
    MissionsScreenTest() {
        // The engine gets the manual clock before any scene loads, the same clock object that the
        // missions service was built with, so both read one time.
        engine.SetWallClock(clock);
        engine.Scenes().Register(1, "menu", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        // A frame runs between the load request and the first use of the active scene, which has
        // to exist before the runner object can be created in it.
        engine.RunFrames(1);
        runner = &engine.Scenes()
                      .GetActiveScene()
                      .CreateGameObject("runner")
                      .AddComponent<DevUtilities::Services::CoroutineRunner>();
        canvas = &Platform::UI::UIBuilder::CreateCanvas("Screens", 0);
        // Deals the missions and starts the refresh period, so every test begins with three open
        // missions and a deadline 24 hours after the fixed start time.
        service.SetNewMissions();
        service.RestartRefreshTimer();
        // Both balances start at zero, so the amounts expected in the tests are exactly what the
        // tested action paid or left behind.
        record.Storage.TicketsAmount.SetValue(0);
        record.Storage.CoinsAmount.SetValue(0);
    }

    MissionConfig& Mission(int index) { return list.AllMissions()[static_cast<std::size_t>(index)]; }

    // Builds a fresh row over the shared mission and record. Rows built twice for one index are
    // separate view models, but they see the same progress, tickets and collected flag.
    std::unique_ptr<MissionRowViewModel> Row(int index) {
        return std::make_unique<MissionRowViewModel>(Mission(index), sdk, record.Storage, [] {});
    }

    // Every screen model made here adds to the same closes counter, so a test that opens two
    // screens counts the closings of both.
    std::shared_ptr<MissionsScreenViewModel> ScreenModel() {
        return std::make_shared<MissionsScreenViewModel>(record.Storage, sdk, service,
                                                         std::make_unique<Swishfall::Core::Timer>(*runner),
                                                         [this] { ++closes; });
    }

    // Builds the view under the canvas and binds it to a new model. The fixture's pointer then
    // refers to the newest model, and opening a second screen replaces it.
    MissionsScreenView& OpenScreen() {
        MissionsScreenView& view = MissionsScreenView::Build(canvas->GetTransform());
        screenModel = ScreenModel();
        view.Initialize(screenModel);
        return view;
    }

    // Works on the missions directly, not through the rows, so no coins are paid. Afterwards all
    // three are collected, which is the state in which the restart popup shows.
    void CollectAll() {
        for (int i = 0; i < 3; ++i) {
            Mission(i).Complete();
            Mission(i).Collect();
        }
    }

    // Moves game time and leaves the wall clock alone. The cast drops any part of a frame: 0.2
    // seconds gives 12 frames.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * FRAMES_PER_SECOND)); }

    // Moves the wall clock and the game on together, as they go in a real session.
    void Wait(int seconds) {
        // Goes one second at a time, so that each countdown tick finds the wall clock at its own
        // second. One big jump followed by the frames would show the final time to every tick.
        for (int i = 0; i < seconds; ++i) {
            clock->Advance(Platform::TimeSpan::FromSeconds(1));
            RunSeconds(1);
        }
    }

    // Members are built in this order and destroyed in reverse. The record, clock and random
    // generator come first because the list and the service take them, and the engine precedes the
    // frontend and the screen model, whose timer uses a runner living in one of the engine's
    // scenes.
    SwishfallTests::TestRecord record;
    std::shared_ptr<Platform::ManualWallClock> clock =
        std::make_shared<Platform::ManualWallClock>(MetaTestSupport::At(12, 0, 0));
    // A fixed seed makes any random draw the same on each run.
    Platform::RandomGenerator random{5};
    Swishfall::Services::GameConfig config = MetaTestSupport::ConfigWithLevels(1);
    // Each mission is given a single target in braces, so the expected numbers do not depend on
    // the random generator. The short key, such as "levels", is also the prefix of the mission's
    // entries in the store, and $value in the text is replaced by the target.
    Swishfall::Meta::Missions::MissionsList list{
        std::vector<MissionConfig>{MissionConfig(record.Store, random, "levels", "赢得 $value 个关卡", {3},
                                                 record.Storage.MissionsStats.CompletedLevelsCount, 50),
                                   MissionConfig(record.Store, random, "hits", "击中对手 $value 次", {5},
                                                 record.Storage.MissionsStats.EnemyHitsCount, 60),
                                   MissionConfig(record.Store, random, "coins", "收集 $value 枚金币", {100},
                                                 record.Storage.MissionsStats.CollectedCoinsCount, 70)}};
    Swishfall::Helpers::MissionsService service{list, record.Storage, config, *clock, random};
    AdvertSdk sdk;
    Platform::Engine engine;
    Platform::UI::Frontend frontend{engine};
    // The scene's game object owns the runner, and this pointer just refers to it. The constructor
    // sets it before any screen model can be made.
    DevUtilities::Services::CoroutineRunner* runner = nullptr;
    Platform::GameObject* canvas = nullptr;
    std::shared_ptr<MissionsScreenViewModel> screenModel;
    int closes = 0;
};

}  // namespace

TEST_F(MissionsScreenTest, EachRowStateShowsItsOneButton) {
    // Counter, Tickets and Collected are written to the record before the row is built; the
    // remaining fields are what that row must then show.
    struct Case {
        const char* State;
        int Counter;
        int Tickets;
        bool Collected;
        bool Ticket, Skip, Collect, Visible;
        const char* Progress;
        float Value;
    };
    // The fourth case has the counter at 9 against a target of 3: the text is held at 3/3 and the
    // bar at 1.0, and the ticket in hand no longer offers a ticket button. The last case has the
    // same full progress, yet the collected flag turns off all three buttons and hides the row.
    const Case cases[] = {
        {"in progress with tickets", 1, 2, false, true, false, false, true, "1/3", 1.0F / 3.0F},
        {"in progress without tickets", 1, 0, false, false, true, false, true, "1/3", 1.0F / 3.0F},
        {"a negative ticket count counts as none", 0, -4, false, false, true, false, true, "0/3", 0.0F},
        {"complete, the counter past the target", 9, 1, false, false, false, true, true, "3/3", 1.0F},
        {"collected", 3, 1, true, false, false, false, false, "3/3", 1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.State);
        record.Storage.MissionsStats.CompletedLevelsCount.SetValue(c.Counter);
        record.Storage.TicketsAmount.SetValue(c.Tickets);
        // Sets the collected flag straight in the store, without going through Collect. It is
        // written in every case, zero included, because the cases share one record and an earlier
        // value would otherwise carry over.
        record.Store.SetInt("levels_is_collected", c.Collected ? 1 : 0);
        // The row is built after the record is set, since visibility, description and reward are
        // plain values and not ones that can be watched for changes.
        const auto row = Row(0);
        EXPECT_EQ(row->IsCompleteButtonActive.Value(), c.Ticket);
        EXPECT_EQ(row->IsSkipButtonActive.Value(), c.Skip);
        EXPECT_EQ(row->IsCollectButtonActive.Value(), c.Collect);
        EXPECT_EQ(row->IsVisible, c.Visible);
        EXPECT_EQ(row->ProgressText.Value(), c.Progress);
        EXPECT_FLOAT_EQ(row->ProgressValue.Value(), c.Value);
        EXPECT_EQ(row->Description, "赢得 3 个关卡");
        EXPECT_EQ(row->RewardAmount, 50);
    }
}

TEST_F(MissionsScreenTest, TheAdvertAndTicketButtonsFollowTheLiveTicketCount) {
    const auto row = Row(1);
    EXPECT_TRUE(row->IsSkipButtonActive.Value());
    record.Storage.TicketsAmount.SetValue(1);
    EXPECT_TRUE(row->IsCompleteButtonActive.Value());
    EXPECT_FALSE(row->IsSkipButtonActive.Value());
    record.Storage.TicketsAmount.SetValue(0);
    EXPECT_TRUE(row->IsSkipButtonActive.Value());
    // With three tickets a listening row would change to the ticket button, so the skip button
    // still being on shows that disposal ended the subscription.
    row->Dispose();
    record.Storage.TicketsAmount.SetValue(3);
    EXPECT_TRUE(row->IsSkipButtonActive.Value()) << "a disposed row no longer listens";
}

TEST_F(MissionsScreenTest, ATicketCompletesTheMissionAndTooFewTicketsChangeNothing) {
    // Mission 1 has a target of 5 and its counter is at 0, so any completion shows at once in the
    // hits counter.
    const auto row = Row(1);
    row->CompleteWithTicket.Execute();
    EXPECT_EQ(record.Storage.MissionsStats.EnemyHitsCount.Value(), 0) << "no ticket, no completion";
    EXPECT_EQ(record.Storage.TicketsAmount.Value(), 0);

    // Two tickets, so that one is left after the completion. The last press below is then refused
    // because the mission is done, and not because the tickets ran out.
    record.Storage.TicketsAmount.SetValue(2);
    row->CompleteWithTicket.Execute();
    EXPECT_EQ(record.Storage.TicketsAmount.Value(), 1);
    EXPECT_TRUE(Mission(1).IsCompleted());
    // The same row is still in use: completing moves the counter to its target, and the row's text
    // and buttons follow without being rebuilt.
    EXPECT_EQ(row->ProgressText.Value(), "5/5");
    EXPECT_TRUE(row->IsCollectButtonActive.Value());
    EXPECT_FALSE(row->IsCompleteButtonActive.Value());

    row->CompleteWithTicket.Execute();
    EXPECT_EQ(record.Storage.TicketsAmount.Value(), 1) << "a completed mission takes no second ticket";
}

TEST_F(MissionsScreenTest, SkippingShowsTheAdvertAndCompletesOnlyOnItsReward) {
    const auto row = Row(2);
    // The failing advert comes first on the same row, to show that a failure leaves the skip
    // button in place and that a second try works.
    sdk.AdvertMode = AdvertSdk::Mode::Fail;
    row->Skip.Execute();
    EXPECT_EQ(sdk.Placements, std::vector<std::string>{"skip_mission"});
    EXPECT_FALSE(Mission(2).IsCompleted()) << "an advert that fails completes nothing";
    EXPECT_TRUE(row->IsSkipButtonActive.Value());

    sdk.AdvertMode = AdvertSdk::Mode::Grant;
    row->Skip.Execute();
    EXPECT_TRUE(Mission(2).IsCompleted());
    EXPECT_EQ(row->ProgressText.Value(), "100/100");
    EXPECT_TRUE(row->IsCollectButtonActive.Value());
    EXPECT_EQ(record.Storage.CoinsAmount.Value(), 0) << "skipping completes; only collecting pays";
}

// The reward callback must reach the mission without going through the row, because the row is a
// temporary that is destroyed at the end of the statement that presses Skip.
TEST_F(MissionsScreenTest, AnAdvertThatEndsAfterTheRowIsGoneStillCompletesTheMission) {
    sdk.AdvertMode = AdvertSdk::Mode::Hold;
    Row(0)->Skip.Execute();  // the row goes at once
    // Stops the test here if no callback was kept, since calling an empty std::function throws.
    ASSERT_TRUE(sdk.Held);
    sdk.Held();
    EXPECT_TRUE(Mission(0).IsCompleted());
}

TEST_F(MissionsScreenTest, CollectingPaysOnceAndOnlyAfterCompletion) {
    const auto row = Row(0);
    // Both rows below add to this one counter, so a final value of 1 also proves that the refused
    // press on the unfinished mission raised no event.
    int collected = 0;
    row->OnCollected.Subscribe([&collected] { ++collected; });
    row->Collect.Execute();
    EXPECT_EQ(record.Storage.CoinsAmount.Value(), 0) << "an unfinished mission pays nothing";
    EXPECT_FALSE(Mission(0).IsCollected());

    Mission(0).Complete();
    // A second row is built on the mission once it is complete, and its two presses in a row must
    // pay the reward of 50 once.
    const auto completed = Row(0);
    completed->OnCollected.Subscribe([&collected] { ++collected; });
    completed->Collect.Execute();
    completed->Collect.Execute();
    EXPECT_EQ(record.Storage.CoinsAmount.Value(), 50);
    EXPECT_TRUE(Mission(0).IsCollected());
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(completed->IsCollectButtonActive.Value());
}

TEST_F(MissionsScreenTest, TheCollectSequenceHidesTheRowAndTheLastOneOpensTheRestartPopupAfterIt) {
    Mission(0).Complete();
    Mission(0).Collect();
    // Collected before it is completed, the reverse of mission 0. The row must stay hidden in
    // either order, so that mission 2 is the single one left to collect.
    Mission(1).Collect();
    Mission(1).Complete();
    Mission(2).Complete();
    MissionsScreenView& view = OpenScreen();
    // Gives the view one frame after it is bound before its objects are inspected.
    engine.RunFrames(1);
    const auto& parts = view.Parts();
    EXPECT_FALSE(parts.Rows[0]->Owner().ActiveSelf()) << "collected before the screen opened";
    EXPECT_FALSE(parts.Rows[1]->Owner().ActiveSelf());
    EXPECT_TRUE(parts.Rows[2]->Owner().ActiveSelf());
    EXPECT_FALSE(parts.RestartPopup->ActiveSelf());

    MissionRowView& row = *parts.Rows[2];
    Platform::UI::Button& collect = *row.Parts().CollectButton;
    collect.Press();
    collect.Press();  // a second tap while the coins fly
    // The coins are in the record as soon as the button is pressed, while the animation has yet to
    // run, so leaving the screen halfway cannot lose them.
    EXPECT_EQ(record.Storage.CoinsAmount.Value(), 70);
    EXPECT_EQ(row.Parts().CoinsFX->PlayCount(), 1);

    // Stops a tenth of a second before the coins end, and the next step of 0.2 lands a tenth after
    // it. The two checks therefore bracket the moment at which the row's content is hidden and the
    // completion effect starts.
    RunSeconds(MissionRowView::COINS_SECONDS - 0.1);
    EXPECT_TRUE(row.Parts().InnerContainer->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(row.Parts().InnerContainer->ActiveSelf());
    EXPECT_EQ(row.Parts().CompleteFX->PlayCount(), 1);
    EXPECT_FALSE(parts.RestartPopup->ActiveSelf()) << "the popup waits for the row's sequence";
    // The tenth of a second already spent past the coins stage puts this step past the end of the
    // completion stage too, so the whole row is gone and the popup may open.
    RunSeconds(MissionRowView::COMPLETE_SECONDS);
    EXPECT_FALSE(row.Owner().ActiveSelf());
    EXPECT_TRUE(parts.RestartPopup->ActiveSelf());
    // A full 24 hours are still left although several seconds were played, because the wall clock
    // has not moved since the fixture started the period.
    EXPECT_EQ(parts.RestartPopupTimerText->GetText(), "24h 0m 0s");
    EXPECT_EQ(record.Storage.CoinsAmount.Value(), 70);
    EXPECT_EQ(closes, 0) << "collecting never deals new missions by itself";
}

TEST_F(MissionsScreenTest, TheCountdownTextShowsHoursMinutesAndSecondsWithoutLeadingZeros) {
    // 3723 seconds are 3600 + 120 + 3. A part of a second is cut and not rounded, so 59.9 shows
    // 59; a negative time shows zero; and hours do not roll over into days, so 86400 shows 24h.
    const std::pair<double, const char*> cases[] = {
        {3723, "1h 2m 3s"}, {59.9, "0h 0m 59s"}, {0, "0h 0m 0s"}, {-5, "0h 0m 0s"}, {86400, "24h 0m 0s"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(MissionsScreenViewModel::FormatLeftTime(Platform::TimeSpan::FromSeconds(seconds)), text)
            << seconds;
    }
}

TEST_F(MissionsScreenTest, TheCountdownFollowsTheWallClockAndRenewsTheMissionsAtTheDeadline) {
    CollectAll();
    // The deadline is set before the screen opens: 3723 seconds ahead, which two seconds of
    // waiting turn into 3721, or 1h 2m 1s.
    record.Storage.MissionsRefreshDateTime.SetValue(clock->Now().AddSeconds(3723));
    MissionsScreenView& view = OpenScreen();
    const auto& parts = view.Parts();
    EXPECT_TRUE(parts.RestartPopup->ActiveSelf()) << "all collected: the popup shows at once";
    EXPECT_EQ(parts.RestartPopupTimerText->GetText(), "1h 2m 3s");
    Wait(2);
    EXPECT_EQ(parts.RestartPopupTimerText->GetText(), "1h 2m 1s");

    // The clock jumps (the player set it); the next second shows where it stands.
    clock->Advance(Platform::TimeSpan::FromSeconds(3600));
    // Only the game runs this second. The text is worked out from the clock at each tick and not
    // counted down, so 3721 - 3600 leaves 121 seconds, or 0h 2m 1s.
    RunSeconds(1);
    EXPECT_EQ(parts.RestartPopupTimerText->GetText(), "0h 2m 1s");

    // A counter other than zero makes the reset by the new deal visible.
    record.Storage.MissionsStats.EnemyHitsCount.SetValue(4);
    // The remaining 121 seconds bring the clock exactly to the deadline, and the renewal has to
    // come within this last second.
    Wait(121);
    EXPECT_EQ(closes, 1);
    // The new period counts from the moment of renewal.
    EXPECT_EQ(record.Storage.MissionsRefreshDateTime.Value(), clock->Now().AddSeconds(24 * 3600));
    EXPECT_EQ(service.GetActiveMissions().size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Mission(i).IsCollected()) << i;
    }
    EXPECT_EQ(record.Storage.MissionsStats.EnemyHitsCount.Value(), 0) << "a new deal restarts the counters";
    // Further ticks after the renewal must not close the screen a second time.
    Wait(5);
    EXPECT_EQ(closes, 1) << "the screen closes once";
}

TEST_F(MissionsScreenTest, AGameFasterThanTheClockWaitsForTheDeadline) {
    CollectAll();
    record.Storage.MissionsRefreshDateTime.SetValue(clock->Now().AddSeconds(2));
    OpenScreen();
    RunSeconds(10);  // game time only: the wall clock stands still
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(Mission(0).IsCollected()) << "not renewed before the deadline";
    // Reaches the deadline exactly. A second of game time must still follow, since it is the
    // countdown's tick that reads the clock.
    clock->Advance(Platform::TimeSpan::FromSeconds(2));
    RunSeconds(1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Mission(0).IsCollected());
}

TEST_F(MissionsScreenTest, APassedDeadlineRenewsAtOnceAndOneTooFarAheadIsCappedToAPeriod) {
    CollectAll();
    record.Storage.MissionsRefreshDateTime.SetValue(clock->Now().AddSeconds(-30));
    OpenScreen();
    // No frame has run since the screen opened, so the renewal belongs to the opening itself and
    // does not wait for a tick.
    EXPECT_EQ(closes, 1) << "renewed and closed as it opened";
    EXPECT_FALSE(Mission(0).IsCollected());
    EXPECT_EQ(record.Storage.MissionsRefreshDateTime.Value(), clock->Now().AddSeconds(24 * 3600));

    // A clock set back by a week leaves a deadline a week too far.
    CollectAll();
    // Eight days are the normal 24 hours plus the seven days of the setback. The cap must reach
    // the stored deadline as well as the text, which is why both are checked. The missions are
    // collected again first because the renewal above reopened them.
    record.Storage.MissionsRefreshDateTime.SetValue(clock->Now().AddSeconds(8 * 24 * 3600));
    MissionsScreenView& view = OpenScreen();
    EXPECT_EQ(view.Parts().RestartPopupTimerText->GetText(), "24h 0m 0s");
    EXPECT_EQ(record.Storage.MissionsRefreshDateTime.Value(), clock->Now().AddSeconds(24 * 3600));
}

TEST_F(MissionsScreenTest, TheRestartAdvertRenewsOnlyFromThePopupAndOnlyOnItsReward) {
    // Nothing is collected yet, so the command must stop before it even asks for an advert, as the
    // empty Placements shows.
    auto early = ScreenModel();
    early->Restart.Execute();
    EXPECT_TRUE(sdk.Placements.empty()) << "no restart while rewards are still to collect";

    CollectAll();
    // Kept for comparison: after the failed advert the stored deadline must still be this one.
    const Platform::DateTime deadline = record.Storage.MissionsRefreshDateTime.Value();
    auto screen = ScreenModel();
    sdk.AdvertMode = AdvertSdk::Mode::Fail;
    screen->Restart.Execute();
    EXPECT_EQ(sdk.Placements, std::vector<std::string>{"missions_restart_button"});
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(Mission(0).IsCollected()) << "a failed advert renews nothing";
    EXPECT_EQ(record.Storage.MissionsRefreshDateTime.Value(), deadline);

    // Moves the clock on so that a renewed deadline differs from the old one. Without this step
    // both would be 24 hours after the same instant and the last check would prove nothing.
    clock->Advance(Platform::TimeSpan::FromSeconds(600));
    sdk.AdvertMode = AdvertSdk::Mode::Grant;
    screen->Restart.Execute();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Mission(0).IsCollected());
    EXPECT_EQ(record.Storage.MissionsRefreshDateTime.Value(), clock->Now().AddSeconds(24 * 3600));
}

TEST_F(MissionsScreenTest, TheCloseButtonClosesOnceAndStopsTheCountdown) {
    CollectAll();
    record.Storage.MissionsRefreshDateTime.SetValue(clock->Now().AddSeconds(5));
    MissionsScreenView& view = OpenScreen();
    EXPECT_TRUE(view.Parts().CloseButton->AnswersBack);
    view.Parts().CloseButton->Press();
    view.Parts().CloseButton->Press();
    EXPECT_EQ(closes, 1);
    // Ten seconds take both clocks past the deadline of five, so a countdown still running would
    // renew the missions and close the screen again.
    Wait(10);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Mission(0).IsCollected()) << "a closed screen's countdown renews nothing";
}

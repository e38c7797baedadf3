/*
 * Checks how a countdown becomes clock text, and how the popup's view model ties that text, the
 * stage rows and its commands to a running timer and a stored record. A coroutine runner on a
 * scene object drives the timer, so the tests move time on by running engine frames. They start
 * the timer first and then build the view model, which takes its starting state at that moment.
 * The command handlers append to one shared list, which shows what ran and in which order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/match/AssetsDirectory.h"
#include "core/match/Timer.h"
#include "devutilities/services/CoroutineRunner.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"
#include "ui/screens/tournament/TournamentPopupViewModel.h"

using Swishfall::UI::ViewModels::TournamentPopupViewModel;

namespace {

TEST(TournamentTimeToTextTest, ShowsTheHoursOfTheDayMinutesAndSecondsInTwoDigitsEach) {
    struct Case {
        double Seconds;
        const char* Text;
    };
    // Whole days drop out and fractions are cut, not rounded: 25 hours gives 01:00:00, three days
    // and 61 seconds gives 00:01:01, and 59.9 stays at 59. A negative span reads as zero.
    for (const Case& c :
         {Case{3723, "01:02:03"}, Case{25 * 3600, "01:00:00"}, Case{0, "00:00:00"}, Case{59.9, "00:00:59"},
          Case{24 * 3600 - 1, "23:59:59"}, Case{-5, "00:00:00"}, Case{3 * 24 * 3600 + 61, "00:01:01"}}) {
        EXPECT_EQ(TournamentPopupViewModel::TimeToText(Platform::TimeSpan::FromSeconds(c.Seconds)), c.Text)
            << c.Seconds << " s";
    }
}

class TournamentPopupViewModelTest : public testing::Test {
protected:
    // The continue handler reads the text through viewModel when it runs, so the result must be
    // stored there before Continue is executed.
    std::shared_ptr<TournamentPopupViewModel> Make() {
        return std::make_shared<TournamentPopupViewModel>(
            timer, record, std::make_shared<Swishfall::UI::ViewModels::CoinsTicketsPanelViewModel>(record),
            [this] { calls.push_back("continue " + viewModel->TimerText.Value()); },
            [this] { calls.push_back("return"); }, [this] { calls.push_back("buy"); });
    }

    // Members are built in this order and destroyed in reverse: the timer needs the runner, the
    // runner needs the scene, and record is a reference into catalog.
    Platform::Engine engine;
    Platform::Scene& scene = engine.Scenes().CreateScene("test");
    DevUtilities::Services::CoroutineRunner& runner =
        scene.CreateGameObject("runner").AddComponent<DevUtilities::Services::CoroutineRunner>();
    std::shared_ptr<Swishfall::Core::Timer> timer = std::make_shared<Swishfall::Core::Timer>(runner);
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random{1};
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(SwishfallTests::AssetsDirectory(), store, random);
    Swishfall::Services::Storage& record = catalog->Storage();
    std::shared_ptr<TournamentPopupViewModel> viewModel;
    std::vector<std::string> calls;
};

TEST_F(TournamentPopupViewModelTest, FollowsTheCountdownUntilACommandStopsIt) {
    timer->Start(3723);
    viewModel = Make();
    EXPECT_EQ(viewModel->TimerText.Value(), "01:02:03") << "set at once, not a second later";
    // Sixty frames take one second off the countdown.
    engine.RunFrames(60);
    EXPECT_EQ(viewModel->TimerText.Value(), "01:02:02");
    viewModel->Continue.Execute();
    EXPECT_EQ(calls, std::vector<std::string>{"continue 01:02:02"});
    // A countdown still running would reach 01:02:00 here.
    engine.RunFrames(120);
    EXPECT_EQ(viewModel->TimerText.Value(), "01:02:02") << "stopped before the handler ran";
    viewModel->ResumeCountdown(10);
    EXPECT_EQ(viewModel->TimerText.Value(), "00:00:10");
    engine.RunFrames(60);
    EXPECT_EQ(viewModel->TimerText.Value(), "00:00:09") << "resumed, it follows the clock again";
}

TEST_F(TournamentPopupViewModelTest, ReadsTheStagesFromTheRecordOnce) {
    record.TournamentGameIndex.SetValue(3);
    record.TournamentPurchased.SetValue(true);
    timer->Start(10);
    viewModel = Make();
    // Changed after the build, so the rows must still follow 3: stages 0 to 2 completed, stage 3
    // current.
    record.TournamentGameIndex.SetValue(4);
    EXPECT_TRUE(viewModel->IsPurchased);
    EXPECT_FALSE(viewModel->IsCompleted);
    for (int i = 0; i < TournamentPopupViewModel::STAGE_COUNT; ++i) {
        const auto& row = *viewModel->Rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.IsCompleted, i < 3) << "stage " << i;
        EXPECT_EQ(row.IsCurrent, i == 3) << "stage " << i;
    }
    viewModel->Return.Execute();
    viewModel->Buy.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"return", "buy"}));
}

}  // namespace

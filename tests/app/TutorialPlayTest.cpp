#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/GameSession.h"
#include "app/balance/NoviceAim.h"
#include "core/flow/states/TutorialState.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TempDirectory.h"

using Swishfall::App::GameHost;
using Swishfall::GameStates::TutorialState;

namespace {

struct TutorialRun {
    bool ReachedFreePhase = false;
    bool Done = false;
    int FreeThrows = 0;
    bool ShowTutorialAfter = true;
};

// A first launch played by a new player: the guided throws by following the pointer, the last ball by a
// thrower that aims at the hoop and corrects its drag length by where each miss went.
TutorialRun PlayTutorial(std::uint32_t seed) {
    PlatformTests::TempDirectory dir;
    std::string error;
    auto host = GameHost::Start(
        {Swishfall::Meta::DefaultAssetsDirectory(), dir.Path(), true, "test", false, "", {}}, error);
    EXPECT_NE(host, nullptr) << error;
    TutorialRun run;
    if (!host) {
        return run;
    }
    const TutorialState& tutorial = host->Session().Tutorial();
    Swishfall::App::Balance::NoviceAim aim(seed);
    Swishfall::App::AutoplayOptions options;
    options.Aim = &aim;
    options.MaxFramesPerLevel = 60 * 60 * 3;
    options.StopWhen = [&](const Swishfall::App::AutoplayResult&) {
        const TutorialState::Phase phase = tutorial.CurrentPhase();
        run.ReachedFreePhase = run.ReachedFreePhase || phase == TutorialState::Phase::Free;
        if (phase == TutorialState::Phase::Free || phase == TutorialState::Phase::Done) {
            run.FreeThrows = tutorial.FreeThrows();
        }
        run.Done = phase == TutorialState::Phase::Done;
        return run.Done;
    };
    Swishfall::App::RunAutoplay(host->Engine(), host->Session(), options);
    run.ShowTutorialAfter = host->Session().Root().Storage().ShowTutorial.Value();
    return run;
}

}  // namespace

// Twenty new players: every one finishes the guided phase and scores; the correcting thrower needs at
// most 8 throws in nearly every run (a ball that keeps landing in new places defeats its correction now
// and then) and a median of at most 3.
TEST(TutorialPlayTest, NewPlayersFinishTheGuidedPhaseAndACorrectingThrowerScoresWithinEightThrows) {
    constexpr int RUNS = 20;
    std::vector<int> throws;
    for (std::uint32_t seed = 1; seed <= RUNS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TutorialRun run = PlayTutorial(seed);
        EXPECT_TRUE(run.ReachedFreePhase);
        EXPECT_TRUE(run.Done);
        EXPECT_GE(run.FreeThrows, 1);
        EXPECT_FALSE(run.ShowTutorialAfter);
        throws.push_back(run.FreeThrows);
    }
    std::sort(throws.begin(), throws.end());
    const auto withinEight = std::count_if(throws.begin(), throws.end(), [](int n) { return n <= 8; });
    EXPECT_GE(withinEight, RUNS - 2);
    EXPECT_LE(throws[RUNS / 2], 3);
}

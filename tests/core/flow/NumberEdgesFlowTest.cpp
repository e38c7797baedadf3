/*
 * Plays a whole won level on records whose coins, level index, cycle or mission counter start at
 * the ends of the 32-bit range, and checks that each is held at its limit or moves on correctly. A
 * table row holds the starting numbers, the caption expected before the duel and the numbers
 * expected after it. The one test body writes the row at boot, wins with three balls, skips
 * through the win screen and declines a bonus level if one is offered. It compares the record only
 * when the next menu is up, since the coins are paid after the skip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/controls/MenuScreenStartDispatcher.h"
#include "ui/screens/bonus/BonusLevelPopupView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/menu/MenuScreenView.h"

using SwishfallFlowTests::FlowFixture;

namespace {

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

// A whole won level on a record whose numbers sit at the edges of their range.
struct Edge {
    const char* Name;
    // The values written at boot, with the expected ones below. Rows are filled by position, so a
    // new field must be added at the same place in each of them.
    std::int32_t Coins, LevelIndex, Cycle, CompletedLevels;
    std::int32_t CoinsAfter, CollectedAfter, LevelIndexAfter, CycleAfter, CompletedAfter;
    const char* CaptionBefore;
};

class NumberEdgesFlowTest : public FlowFixture, public testing::WithParamInterface<Edge> {};

}  // namespace

TEST_P(NumberEdgesFlowTest, AWinOnARecordAtTheLimitsIsHeldThereAndNothingWraps) {
    const Edge& e = GetParam();
    Boot([this, &e](Swishfall::Services::Storage& record) {
        // Missions dealt at boot would start their counters again.
        record.MissionsRefreshDateTime.SetValue(clock->Now() + Platform::TimeSpan::FromHours(24));
        record.CoinsAmount.SetValue(e.Coins);
        record.LevelIndex.SetValue(e.LevelIndex);
        record.CyrcleIndex.SetValue(e.Cycle);
        record.MissionsStats.CompletedLevelsCount.SetValue(e.CompletedLevels);
    });
    ASSERT_TRUE(RunUntil([this] { return Game().MenuScreen() != nullptr; })) << "the menu never showed";
    Game().MenuScreen()->Parts().StartDispatcher->OnStart();
    ASSERT_TRUE(Game().IsLevelRunning());
    // Read before the first goal, because the win changes the level index.
    EXPECT_EQ(Game().InGameScreen()->Parts().LevelText->GetText(), e.CaptionBefore);

    for (int goal = 0; goal < 3; ++goal) {
        // The popup of the second goal pauses the duel, so the third ball must wait until it has
        // closed.
        ASSERT_TRUE(RunUntil([this] { return Game().ScorePopup() == nullptr; }, 200));
        Game().Hoop()->OnBall(Game().Player()->Ball());
        RunSeconds(0.6F);
    }
    ASSERT_TRUE(RunUntil([this] { return Game().WinScreen() != nullptr; }, 300));
    Platform::UI::Button& skip = *Game().WinScreen()->Parts().SkipButton;
    // The button is hidden when the screen opens, so the press waits until it is shown.
    ASSERT_TRUE(RunUntil([&skip] { return skip.Owner().ActiveInHierarchy(); }, 400));
    skip.Press();
    // A next level number of 1 mod 4 brings the bonus level's offer first, which is declined here.
    ASSERT_TRUE(
        RunUntil([this] { return Game().MenuScreen() != nullptr || Game().BonusLevelPopup() != nullptr; }));
    if (auto* offer = Game().BonusLevelPopup()) {
        Platform::UI::Button& close = *offer->Parts().CloseButton;
        ASSERT_TRUE(RunUntil([&close] { return close.Owner().ActiveInHierarchy(); }, 400));
        close.Press();
    }
    // Holds at once if the menu came without an offer; otherwise it waits for the menu that
    // follows the declined one.
    ASSERT_TRUE(RunUntil([this] { return Game().MenuScreen() != nullptr; }));

    // From 2147483600 only 47 of the 50 coins fit below the limit. A negative balance counts as
    // zero, so -1 ends at 50 and not at 49.
    EXPECT_EQ(Record().CoinsAmount.Value(), e.CoinsAfter);
    // Counts the coins really credited, not the reward: 47 near the top, 0 at the top, and 50 from
    // a negative balance.
    EXPECT_EQ(Record().MissionsStats.CollectedCoinsCount.Value(), e.CollectedAfter);
    // From the top, the index returns to 0 and the cycle goes from 0 to 1. A cycle already at the
    // top stays there while the index moves on to 1.
    EXPECT_EQ(Record().LevelIndex.Value(), e.LevelIndexAfter);
    EXPECT_EQ(Record().CyrcleIndex.Value(), e.CycleAfter);
    EXPECT_EQ(Record().MissionsStats.CompletedLevelsCount.Value(), e.CompletedAfter);
}

// The win pays 50 coins. Level numbers: the shipped list's length times the cycle, held at the top.
INSTANTIATE_TEST_SUITE_P(
    Records, NumberEdgesFlowTest,
    testing::Values(Edge{"plain", 100, 0, 0, 0, 150, 50, 1, 0, 1, "关卡 1"},
                    // Stored -2147483596 before: signed overflow.
                    Edge{"coins near the top", 2147483600, 0, 0, 0, MAX, 47, 1, 0, 1, "关卡 1"},
                    Edge{"coins at the top", MAX, 0, 0, 0, MAX, 0, 1, 0, 1, "关卡 1"},
                    Edge{"coins negative", -1, 0, 0, 0, 50, 50, 1, 0, 1, "关卡 1"},
                    Edge{"coins at the bottom", MIN, 0, 0, 0, 50, 50, 1, 0, 1, "关卡 1"},
                    // Overflowed in StorageHelper before; plays the last level, then a new cycle.
                    Edge{"level index at the top", 100, MAX, 0, 0, 150, 50, 0, 1, 1, "关卡 2147483647"},
                    Edge{"cycle at the top", 100, 0, MAX, 0, 150, 50, 1, MAX, 1, "关卡 2147483647"},
                    Edge{"mission counter at the top", 100, 0, 0, MAX, 150, 50, 1, 0, MAX, "关卡 1"}),
    [](const testing::TestParamInfo<Edge>& info) {
        // Test names may not contain spaces, so "coins near the top" becomes coins_near_the_top.
        // Other punctuation is not replaced, so row names should keep to letters, digits and
        // spaces.
        std::string name = info.param.Name;
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

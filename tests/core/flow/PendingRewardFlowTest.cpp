#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "FlowFixture.h"
#include "devutilities/variables/Balance.h"

using SwishfallFlowTests::FlowFixture;

namespace {

// A start on a record left by a run that won a level and ended before the win screen paid.
struct PendingCase {
    const char* Name;
    std::int32_t Coins, Pending;
    std::int32_t CoinsAfter, CollectedAfter;
};

class PendingRewardFlowTest : public FlowFixture, public testing::WithParamInterface<PendingCase> {};

}  // namespace

TEST_P(PendingRewardFlowTest, TheNextStartPaysTheBaseRewardOnceAndClearsIt) {
    const PendingCase& c = GetParam();
    Boot([this, &c](Swishfall::Services::Storage& record) {
        // Missions dealt at boot would start their counters again.
        record.MissionsRefreshDateTime.SetValue(clock->Now() + Platform::TimeSpan::FromHours(24));
        record.CoinsAmount.SetValue(c.Coins);
        record.PendingLevelReward.SetValue(c.Pending);
    });
    ASSERT_TRUE(RunUntil([this] { return Game().MenuScreen() != nullptr; })) << "the menu never showed";
    EXPECT_EQ(Record().CoinsAmount.Value(), c.CoinsAfter);
    EXPECT_EQ(Record().MissionsStats.CollectedCoinsCount.Value(), c.CollectedAfter);
    EXPECT_EQ(Record().PendingLevelReward.Value(), 0) << "paid once: nothing is left for the start after";
}

INSTANTIATE_TEST_SUITE_P(Records, PendingRewardFlowTest,
                         testing::Values(PendingCase{"won_level", 100, 50, 150, 50},
                                         PendingCase{"nothing_pending", 100, 0, 100, 0},
                                         // An edited or damaged record takes nothing away.
                                         PendingCase{"negative", 100, -50, 100, 0},
                                         PendingCase{"coins_at_the_top",
                                                     DevUtilities::ScriptableVariables::MAX_BALANCE, 50,
                                                     DevUtilities::ScriptableVariables::MAX_BALANCE, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

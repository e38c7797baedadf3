#include <gtest/gtest.h>

#include <vector>

#include "platform/sdk/Haptics.h"

using namespace Platform;

namespace {

std::vector<HapticKind> Kinds(const Haptics& haptics) {
    std::vector<HapticKind> kinds;
    for (const Haptics::Request& r : haptics.Requests()) {
        kinds.push_back(r.Kind);
    }
    return kinds;
}

TEST(HapticsTest, TheGlobalSwitchDropsRequestsWhileOffAndTakesThemAgainWhenOn) {
    Haptics haptics(false);
    EXPECT_TRUE(haptics.Active());
    haptics.Play(HapticKind::LightImpact);
    haptics.SetActive(false);
    haptics.Play(HapticKind::MediumImpact);
    haptics.Play(HapticKind::Selection);
    haptics.SetActive(true);
    haptics.Play(HapticKind::SuccessNotification);
    EXPECT_EQ(Kinds(haptics),
              (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::SuccessNotification}));
}

TEST(HapticsTest, WithoutControllersRequestsAreOnlyRecorded) {
    Haptics haptics(false);
    EXPECT_FALSE(haptics.HasController());
    haptics.Play(HapticKind::HeavyImpact);
    ASSERT_EQ(haptics.Requests().size(), 1U);
    EXPECT_FALSE(haptics.Requests()[0].Rumbled);
    haptics.ClearRequests();
    EXPECT_TRUE(haptics.Requests().empty());
}

TEST(HapticsTest, KeepsOnlyRecentRequests) {
    Haptics haptics(false);
    for (std::size_t i = 0; i < Haptics::HISTORY_LIMIT * 2 + 1; ++i) {
        haptics.Play(i % 2 == 0 ? HapticKind::LightImpact : HapticKind::MediumImpact);
    }
    EXPECT_LE(haptics.Requests().size(), Haptics::HISTORY_LIMIT);
    EXPECT_EQ(haptics.Requests().back().Kind, HapticKind::LightImpact) << "the newest is kept";
}

}  // namespace

/*
 * Checks missions and the service that deals them, over an in-memory store, a clock moved by hand
 * and a seeded random generator. A mission's state lives in two places: its flags and target index
 * are store entries named after its key, while its progress is a counter in storage that other
 * missions may share. The tests write either side directly and read the result back through the
 * mission or the service. Dealing has to reset both sides, and the refresh deadline is a separate
 * stored date compared with the clock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MetaTestSupport.h"
#include "meta/missions/MissionsService.h"
#include "platform/engine/MemoryKeyValueStore.h"

using namespace Swishfall;
using Meta::Missions::MissionConfig;
using MetaTestSupport::At;
using Platform::TimeSpan;

namespace {

class MissionsTest : public ::testing::Test {
protected:
    // Missions made here use the fixture's store, so a test can change the state of mission "m" by
    // writing keys such as "m_is_active". The default text has the $value placeholder that
    // GetDescription fills with the target.
    MissionConfig Mission(const std::string& key, std::vector<std::int32_t> targets,
                          DevUtilities::ScriptableVariables::IntVariable& counter,
                          const std::string& description = "win $value levels") {
        return MissionConfig(store, random, key, description, std::move(targets), counter, 100);
    }

    // `count` missions; the first two share the levels counter.
    Meta::Missions::MissionsList Catalogue(int count) {
        auto& stats = storage.MissionsStats;
        // Indexed by mission number, so Catalogue takes at most 6.
        std::vector<DevUtilities::ScriptableVariables::IntVariable*> counters = {
            &stats.CompletedLevelsCount, &stats.CompletedLevelsCount, &stats.CollectedCoinsCount,
            &stats.EnemyHitsCount,       &stats.PlaytimeInSeconds,    &stats.BonusLevelPlaysCount};
        std::vector<MissionConfig> missions;
        for (int i = 0; i < count; ++i) {
            missions.push_back(
                Mission("m" + std::to_string(i), {3, 5, 8}, *counters[static_cast<std::size_t>(i)]));
        }
        return Meta::Missions::MissionsList(std::move(missions));
    }

    Platform::MemoryKeyValueStore store;
    // Storage is built from the store, so the store must be declared before it.
    Services::Storage storage{store, MetaTestSupport::TestRecord()};
    Services::GameConfig config = MetaTestSupport::ConfigWithLevels(1);
    Platform::ManualWallClock clock{At(12, 0, 0)};
    // A fixed seed makes the deals repeat from run to run.
    Platform::RandomGenerator random{11};
};

}  // namespace

TEST_F(MissionsTest, StateFollowsTheStoredFlagsAndTheCounter) {
    struct Case {
        const char* State;
        int Active, Collected, Counter;
        bool IsActive, IsCompleted, IsCollected;
        int Current;
        float Progress;
        bool Alert;  // completed and waiting to be collected
    };
    // The target is 5, from index 1 of {4, 5}. A counter of 2 gives 2 / 5 = 0.4, while 9 is cut
    // down to 5 and gives 1.0. Completion looks only at the counter, so the last row is completed
    // though not active, and only a stored 1 counts as a set flag.
    const std::vector<Case> cases = {
        {"inactive", 0, 0, 2, false, false, false, 2, 0.4F, false},
        {"active in progress", 1, 0, 2, true, false, false, 2, 0.4F, false},
        {"active, counter at target", 1, 0, 5, true, true, false, 5, 1.0F, true},
        {"active, counter beyond target", 1, 0, 9, true, true, false, 5, 1.0F, true},
        {"collected", 1, 1, 9, true, true, true, 5, 1.0F, false},
        {"flag holding 2 is not set", 2, 0, 9, false, true, false, 5, 1.0F, false},
    };
    for (const Case& c : cases) {
        // The list is new for each row but the store is not, so every row writes all four values
        // it depends on.
        Meta::Missions::MissionsList list({Mission("m", {4, 5}, storage.MissionsStats.EnemyHitsCount)});
        Helpers::MissionsService service(list, storage, config, clock, random);
        // This refers to the list's own element, the one the service is working with.
        MissionConfig& mission = list.AllMissions()[0];
        store.SetInt("m_is_active", c.Active);
        store.SetInt("m_is_collected", c.Collected);
        store.SetInt("m_target_value_index", 1);
        storage.MissionsStats.EnemyHitsCount.SetValue(c.Counter);

        EXPECT_EQ(mission.IsActive(), c.IsActive) << c.State;
        EXPECT_EQ(mission.IsCompleted(), c.IsCompleted) << c.State;
        EXPECT_EQ(mission.IsCollected(), c.IsCollected) << c.State;
        EXPECT_EQ(mission.GetCurrentValue(), c.Current) << c.State;
        EXPECT_FLOAT_EQ(mission.GetProgress(), c.Progress) << c.State;
        EXPECT_EQ(service.HasCompletedButNotCollectedMissions(), c.Alert) << c.State;
        EXPECT_EQ(service.GetActiveMissions().size(), c.IsActive ? 1U : 0U) << c.State;
    }
}

TEST_F(MissionsTest, StoredTargetIndexOutsideTheVariantsReadsAsTheFirst) {
    MissionConfig mission = Mission("m", {4, 8, 16}, storage.MissionsStats.EnemyHitsCount);
    for (const auto& [stored, target] :
         std::vector<std::pair<int, int>>{{0, 4}, {1, 8}, {2, 16}, {3, 4}, {99, 4}, {-1, 4}}) {
        // An index outside 0 to 2 falls back to the first variant instead of being clamped: 3 and
        // 99 give 4, not 16.
        store.SetInt("m_target_value_index", stored);
        EXPECT_EQ(mission.GetTargetValue(), target) << "stored index " << stored;
    }
    store.SetInt("m_target_value_index", 7);
    storage.MissionsStats.EnemyHitsCount.SetValue(3);
    // Index 7 is out of range, so the target is 4 and the progress is 3 / 4.
    EXPECT_FLOAT_EQ(mission.GetProgress(), 0.75F);
    EXPECT_EQ(mission.GetDescription(), "win 4 levels");
}

TEST_F(MissionsTest, DescriptionReplacesEveryPlaceholder) {
    store.SetInt("m_target_value_index", 1);
    // Index 1 selects the target 12. In the last row the incomplete "$valu" and the closing "$"
    // stay as they are, and only the whole placeholder between them is replaced.
    for (const auto& [text, shown] :
         std::vector<std::pair<std::string, std::string>>{{"赢得 $value 个关卡", "赢得 12 个关卡"},
                                                          {"no placeholder", "no placeholder"},
                                                          {"$value and $value", "12 and 12"},
                                                          {"$valu$value$", "$valu12$"}}) {
        EXPECT_EQ(Mission("m", {6, 12}, storage.MissionsStats.EnemyHitsCount, text).GetDescription(), shown);
    }
}

TEST_F(MissionsTest, CompletingRaisesTheSharedCounterForEveryMissionOnIt) {
    MissionConfig low = Mission("low", {3}, storage.MissionsStats.CompletedLevelsCount);
    MissionConfig high = Mission("high", {5}, storage.MissionsStats.CompletedLevelsCount);
    // Completing lifts the counter to this mission's own target. At 3 the low mission is done and
    // the high one, which needs 5, is not.
    low.Complete();
    EXPECT_TRUE(low.IsCompleted());
    EXPECT_FALSE(high.IsCompleted());
    EXPECT_EQ(storage.MissionsStats.CompletedLevelsCount.Value(), 3);
    high.Complete();
    EXPECT_TRUE(low.IsCompleted());
    EXPECT_EQ(storage.MissionsStats.CompletedLevelsCount.Value(), 5);
}

TEST_F(MissionsTest, DealingActivatesThreeDistinctMissionsWithFreshCountersAndFlags) {
    Meta::Missions::MissionsList list = Catalogue(6);
    Helpers::MissionsService service(list, storage, config, clock, random);
    std::set<std::string> everActive;
    for (int deal = 0; deal < 20; ++deal) {
        // Leave traces of the previous set: progress, a collected mission.
        storage.MissionsStats.CompletedLevelsCount.SetValue(7);
        storage.MissionsStats.EnemyHitsCount.SetValue(4);
        // Before the first deal no mission is active, so this loop does nothing on the first pass.
        for (MissionConfig* mission : service.GetActiveMissions()) {
            mission->Collect();
        }

        service.SetNewMissions();
        const auto active = service.GetActiveMissions();
        ASSERT_EQ(active.size(), 3U);
        std::set<std::string> keys;
        for (const MissionConfig* mission : active) {
            keys.insert(mission->Key());
            everActive.insert(mission->Key());
            EXPECT_FALSE(mission->IsCollected());
            // This holds only because the counter was reset: a leftover 7 would already complete a
            // levels mission with target 3 or 5.
            EXPECT_FALSE(mission->IsCompleted());
            // The fallback of -1 fails the range check, which proves that the deal wrote an index
            // for the mission.
            const int index = store.GetInt(mission->Key() + "_target_value_index", -1);
            EXPECT_TRUE(index >= 0 && index < 3) << index;
        }
        // The set drops repeated keys, so three entries mean three different missions.
        EXPECT_EQ(keys.size(), 3U);
        // Missions that left the active set are checked too, since a collected flag left on them
        // would show up when they are dealt again.
        for (const MissionConfig& mission : list.AllMissions()) {
            EXPECT_FALSE(mission.IsCollected()) << mission.Key();
        }
        EXPECT_EQ(storage.MissionsStats.CompletedLevelsCount.Value(), 0);
        EXPECT_EQ(storage.MissionsStats.EnemyHitsCount.Value(), 0);
        EXPECT_FALSE(service.HasCompletedButNotCollectedMissions());
    }
    EXPECT_EQ(everActive.size(), 6U) << "every mission gets dealt sooner or later";
}

TEST_F(MissionsTest, ACatalogueOfThreeMakesAllActiveOnEveryDeal) {
    Meta::Missions::MissionsList list = Catalogue(3);
    Helpers::MissionsService service(list, storage, config, clock, random);
    for (int deal = 0; deal < 5; ++deal) {
        // Three missions are just enough for one deal, so those active before must be eligible
        // again. Leaving them out would leave nothing to deal.
        service.SetNewMissions();
        EXPECT_EQ(service.GetActiveMissions().size(), 3U);
    }
}

TEST_F(MissionsTest, RefreshDeadlineFollowsTheWallClock) {
    Meta::Missions::MissionsList list = Catalogue(3);
    Helpers::MissionsService service(list, storage, config, clock, random);
    EXPECT_TRUE(service.IsMissionsTimerCompleted()) << "a deadline never written has passed";

    service.RestartRefreshTimer();
    EXPECT_EQ(storage.MissionsRefreshDateTime.Value(), At(12, 0, 0) + TimeSpan::FromHours(24));
    EXPECT_FALSE(service.IsMissionsTimerCompleted());
    // One second before the deadline the timer is still running. The next step lands exactly on
    // it, which already counts as due.
    clock.Advance(TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1));
    EXPECT_FALSE(service.IsMissionsTimerCompleted());
    clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(service.IsMissionsTimerCompleted()) << "due at the deadline itself";

    // The game was closed for three days: the next period counts from now.
    clock.Advance(TimeSpan::FromHours(72));
    service.RestartRefreshTimer();
    // The old deadline is 72 hours behind by now. Adding 24 hours to it would give a time two days
    // in the past, and the new timer would be over at once.
    EXPECT_EQ(storage.MissionsRefreshDateTime.Value(), clock.Now() + TimeSpan::FromHours(24));
}

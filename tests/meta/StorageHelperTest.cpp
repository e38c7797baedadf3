/*
 * Checks the helper that turns stored progress and choices into the level to play, the level
 * number shown, the tournament period and the skins to wear. The helper reads storage at each
 * call, so the tests build it once and then change the stored values under it. Stored data may be
 * stale or extreme, and reads must cope with it without writing anything back; only advancing a
 * level or renewing the tournament changes storage. The level tests build their own objects for
 * each row because the level count varies, while the others share a fixture with three levels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "MetaTestSupport.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/MemoryKeyValueStore.h"

using namespace Swishfall;
using namespace Swishfall::Meta::Skins;
using MetaTestSupport::At;
using Platform::TimeSpan;

namespace {

SkinConfig Base(Platform::IKeyValueStore& store, const std::string& id, bool ownedByDefault) {
    return SkinConfig(store, id, Meta::IconSpec{"ring", {}}, Currency::Coins, 100, ownedByDefault);
}

// Each list puts a skin that is not owned from the start first, so "first entry" and "first owned from
// the start" differ; the unit list holds one id twice.
SkinsConfig TestSkins(Platform::IKeyValueStore& store) {
    const Material m{};
    std::vector<BallSkinConfig> balls = {BallSkinConfig(Base(store, "ball_paid", false), m, "sphere"),
                                         BallSkinConfig(Base(store, "ball_free", true), m, "basketball")};
    // The first unit_twin, at index 1, is owned from the start and the second is not. Since their
    // ids are equal, only their addresses can show which one a lookup returned.
    std::vector<UnitSkinConfig> units = {UnitSkinConfig(Base(store, "unit_paid", false), m, m),
                                         UnitSkinConfig(Base(store, "unit_twin", true), m, m),
                                         UnitSkinConfig(Base(store, "unit_twin", false), m, m),
                                         UnitSkinConfig(Base(store, "unit_free", true), m, m)};
    std::vector<HatSkinConfig> hats = {HatSkinConfig(Base(store, "hat_paid", false), HatModel{"cap", m}),
                                       HatSkinConfig(Base(store, "hat_none", true), std::nullopt)};
    std::vector<SkinConfig> avatars = {Base(store, "avatar_paid", false), Base(store, "avatar_free", true)};
    std::vector<SkinConfig> frames = {Base(store, "frame_paid", false), Base(store, "frame_free", true)};
    return SkinsConfig(std::move(balls), std::move(units), std::move(hats), std::move(avatars),
                       std::move(frames));
}

// Stands in for a character in the game and remembers which skins it was given. It stores
// addresses, not copies, so a test can compare them with entries of the skin lists; they are
// usable only while the SkinsConfig lives. The pointers stay null until SetSkins has been called.
struct RecordingSetter : IUnitSkinsSetter {
    void SetSkins(const UnitSkinConfig& unit, const BallSkinConfig& ball, const HatSkinConfig& hat,
                  bool isPlayer) override {
        Unit = &unit;
        Ball = &ball;
        Hat = &hat;
        IsPlayer = isPlayer;
    }
    const UnitSkinConfig* Unit = nullptr;
    const BallSkinConfig* Ball = nullptr;
    const HatSkinConfig* Hat = nullptr;
    bool IsPlayer = false;
};

class StorageHelperTest : public ::testing::Test {
protected:
    // Tests made with TEST_F use the default constructor and so get three levels, level0 to
    // level2.
    explicit StorageHelperTest(int levelCount = 3) : config(MetaTestSupport::ConfigWithLevels(levelCount)) {}

    Platform::MemoryKeyValueStore store;
    Services::Storage storage{store, MetaTestSupport::TestRecord()};
    Services::GameConfig config;
    // Built from the store, which must therefore be declared earlier.
    SkinsConfig skins = TestSkins(store);
    Platform::ManualWallClock clock{At(12, 0, 0)};
    // The bot test repeats this seed to predict the draws, so the two must change together.
    Platform::RandomGenerator random{7};
};

}  // namespace

TEST(StorageHelperLevels, AdvanceWrapsIntoTheNextCycleAndTheNumberGrowsByOne) {
    struct Case {
        int Levels, Index, Cycle;
        int NextIndex, NextCycle, NumberBefore, NumberAfter;
    };
    // The number is cycle * levels + index + 1: with 20 levels, index 4 and cycle 2 it is 2 * 20 +
    // 4 + 1 = 45. After the last level the index returns to 0 and the cycle goes up by one, so 60
    // is followed by 3 * 20 + 0 + 1 = 61. The last row is the exception to steady growth: 1 * 3 +
    // 5 + 1 = 9 drops to 2 * 3 + 0 + 1 = 7.
    const std::vector<Case> cases = {
        {3, 0, 0, 1, 0, 1, 2},
        {3, 1, 0, 2, 0, 2, 3},
        {3, 2, 0, 0, 1, 3, 4},
        {1, 0, 0, 0, 1, 1, 2},
        {1, 0, 4, 0, 5, 5, 6},
        {20, 4, 2, 5, 2, 45, 46},
        {20, 19, 2, 0, 3, 60, 61},
        // The list shrank in an update: the stored index is past the end, and the advance starts a new cycle.
        {3, 5, 1, 0, 2, 9, 7},
    };
    for (const Case& c : cases) {
        Platform::MemoryKeyValueStore store;
        Services::Storage storage(store, MetaTestSupport::TestRecord());
        const Services::GameConfig config = MetaTestSupport::ConfigWithLevels(c.Levels);
        const SkinsConfig skins = TestSkins(store);
        Platform::ManualWallClock clock(At(12, 0, 0));
        Platform::RandomGenerator random;
        Helpers::StorageHelper helper(storage, config, skins, clock, random);
        storage.LevelIndex.SetValue(c.Index);
        storage.CyrcleIndex.SetValue(c.Cycle);

        EXPECT_EQ(helper.GetLevelNumber(), c.NumberBefore) << c.Levels << " levels, index " << c.Index;
        helper.IncreaseLevelIndex();
        EXPECT_EQ(storage.LevelIndex.Value(), c.NextIndex) << c.Levels << " levels, index " << c.Index;
        EXPECT_EQ(storage.CyrcleIndex.Value(), c.NextCycle) << c.Levels << " levels, index " << c.Index;
        EXPECT_EQ(helper.GetLevelNumber(), c.NumberAfter) << c.Levels << " levels, index " << c.Index;
    }
}

TEST(StorageHelperLevels, StoredIndicesAndCyclesAtTheIntLimitsNeitherOverflowNorWrap) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    struct Case {
        int Levels, Index, Cycle;
        int NextIndex, NextCycle, NumberBefore, NumberAfter;
        const char* Playing;
    };
    // In the rows with 20 levels, 107374182 * 20 = 2147483640, so index 6 gives 2147483640 + 6 +
    // 1, exactly the largest int, and index 5 gives one less. Computing the sum in int would
    // overflow for the next index. A negative cycle counts as 0 but is rewritten only when the
    // index wraps: MIN stays MIN while the index moves to 1, and -5 becomes 1 when index 2 of
    // three levels wraps to 0.
    const std::vector<Case> cases = {
        // The index past the end plays the last level, and its number is held at the top.
        {3, MAX, 0, 0, 1, MAX, 4, "level2"},
        {3, MAX - 1, 0, 0, 1, MAX, 4, "level2"},
        // The cycle at the top stays there: the next cycle starts at the first level of the same one.
        {3, 0, MAX, 1, MAX, MAX, MAX, "level0"},
        {3, 2, MAX, 0, MAX, MAX, MAX, "level2"},
        {1, 0, MAX, 0, MAX, MAX, MAX, "level0"},
        {1, 0, MAX - 1, 0, MAX, MAX, MAX, "level0"},
        // The number reaches the top exactly, and one level later is held there.
        {20, 6, 107374182, 7, 107374182, MAX, MAX, "level6"},
        {20, 5, 107374182, 6, 107374182, MAX - 1, MAX, "level5"},
        {20, 19, 107374182, 0, 107374183, MAX, MAX, "level19"},
        // Negative stored values count as 0: the first level plays, and the next is the second.
        {3, -1, 0, 1, 0, 1, 2, "level0"},
        {3, MIN, MIN, 1, MIN, 1, 2, "level0"},
        {3, 2, -5, 0, 1, 3, 4, "level2"},
        {3, MIN, MAX, 1, MAX, MAX, MAX, "level0"},
    };
    for (const Case& c : cases) {
        Platform::MemoryKeyValueStore store;
        Services::Storage storage(store, MetaTestSupport::TestRecord());
        const Services::GameConfig config = MetaTestSupport::ConfigWithLevels(c.Levels);
        const SkinsConfig skins = TestSkins(store);
        Platform::ManualWallClock clock(At(12, 0, 0));
        Platform::RandomGenerator random;
        Helpers::StorageHelper helper(storage, config, skins, clock, random);
        storage.LevelIndex.SetValue(c.Index);
        storage.CyrcleIndex.SetValue(c.Cycle);
        const std::string name = std::to_string(c.Levels) + " levels, index " + std::to_string(c.Index) +
                                 ", cycle " + std::to_string(c.Cycle);

        EXPECT_EQ(helper.GetLevelNumber(), c.NumberBefore) << name;
        EXPECT_EQ(helper.GetCurrentLevel().PlaygroundName(), c.Playing) << name;
        // An index or cycle out of range is adjusted only for the answer. Reading must not repair
        // the stored value.
        EXPECT_EQ(storage.LevelIndex.Value(), c.Index) << name << ": reading writes nothing";
        EXPECT_EQ(storage.CyrcleIndex.Value(), c.Cycle) << name << ": reading writes nothing";
        helper.IncreaseLevelIndex();
        EXPECT_EQ(storage.LevelIndex.Value(), c.NextIndex) << name;
        EXPECT_EQ(storage.CyrcleIndex.Value(), c.NextCycle) << name;
        EXPECT_EQ(helper.GetLevelNumber(), c.NumberAfter) << name;
    }
}

TEST_F(StorageHelperTest, CurrentLevelStaysInsideTheListForAnyStoredIndex) {
    Helpers::StorageHelper helper(storage, config, skins, clock, random);
    for (const auto& [stored, expected] : std::vector<std::pair<int, std::string>>{
             {0, "level0"}, {2, "level2"}, {7, "level2"}, {-1, "level0"}}) {
        // An index past the end is clamped, not wrapped: 7 plays level2, whereas 7 % 3 = 1 would
        // play level1. A negative index plays the first level.
        storage.LevelIndex.SetValue(stored);
        EXPECT_EQ(helper.GetCurrentLevel().PlaygroundName(), expected) << "stored index " << stored;
    }
}

TEST_F(StorageHelperTest, TournamentPeriodRenewsFromNowOnlyOnceItHasEnded) {
    Helpers::StorageHelper helper(storage, config, skins, clock, random);
    // The test config sets this to 24 hours.
    const TimeSpan period = TimeSpan::FromSeconds(config.TournamentRefreshPeriodInSeconds());

    // Never written: the first call opens a period.
    helper.UpdateTournamentRefreshDateIfNeed();
    EXPECT_EQ(storage.TournamentRefreshDate.Value(), At(12, 0, 0) + period);

    // Still running: nothing changes, even though this tournament was played to its end.
    storage.TournamentPurchased.SetValue(true);
    storage.TournamentCompleted.SetValue(true);
    storage.TournamentGameIndex.SetValue(5);
    // The clock now stands one second before the end of the period, the last moment at which
    // nothing may be renewed.
    clock.Advance(period - TimeSpan::FromSeconds(1));
    helper.UpdateTournamentRefreshDateIfNeed();
    EXPECT_EQ(storage.TournamentRefreshDate.Value(), At(12, 0, 0) + period);
    EXPECT_TRUE(storage.TournamentCompleted.Value());
    EXPECT_EQ(storage.TournamentGameIndex.Value(), 5);

    // Ended a day and a second ago (the game was closed): the next end is counted from now, not from the
    // old end, and the new tournament starts from its first round.
    clock.Advance(period + TimeSpan::FromSeconds(2));
    const Platform::DateTime now = clock.Now();
    helper.UpdateTournamentRefreshDateIfNeed();
    // The clock is 48 hours and one second past the start. Counting from the old end would give a
    // new end at 48 hours, already one second ago, and the next call would renew again.
    EXPECT_EQ(storage.TournamentRefreshDate.Value(), now + period);
    // Renewing also clears the purchase, so the entry paid for in the old tournament does not
    // carry over to the new one.
    EXPECT_FALSE(storage.TournamentPurchased.Value());
    EXPECT_FALSE(storage.TournamentCompleted.Value());
    EXPECT_EQ(storage.TournamentGameIndex.Value(), 0);
}

TEST_F(StorageHelperTest, SkinLookupTakesTheFirstMatchAndFallsBackToTheFirstOwnedFromTheStart) {
    Helpers::StorageHelper helper(storage, config, skins, clock, random);
    struct Case {
        // Points to the variable that the lookup in the same row reads, so one loop can drive all
        // five kinds of skin.
        Services::Storage::StringVariable* Stored;
        std::function<const SkinConfig&()> Lookup;
        std::string KnownId;
        std::string FallbackId;
    };
    // The lambdas name their reference return type on purpose. Without it they would return a
    // copy, and the reference handed out by std::function would dangle. The known ids belong to
    // skins that are not owned, so the lookup matches by id alone and does not check ownership.
    // For units the fallback is unit_twin at index 1, because unit_paid before it is not owned
    // from the start.
    const std::vector<Case> cases = {
        {&storage.UnitSkinId, [&]() -> const SkinConfig& { return helper.GetUnitSkin(); }, "unit_paid",
         "unit_twin"},
        {&storage.BallSkinId, [&]() -> const SkinConfig& { return helper.GetBallSkin(); }, "ball_paid",
         "ball_free"},
        {&storage.HatSkinId, [&]() -> const SkinConfig& { return helper.GetHatSkin(); }, "hat_paid",
         "hat_none"},
        {&storage.AvatarSkinId, [&]() -> const SkinConfig& { return helper.GetAvatarSkin(); }, "avatar_paid",
         "avatar_free"},
        {&storage.FrameSkinId, [&]() -> const SkinConfig& { return helper.GetFrameSkin(); }, "frame_paid",
         "frame_free"},
    };
    for (const Case& c : cases) {
        c.Stored->SetValue(c.KnownId);
        EXPECT_EQ(c.Lookup().Id(), c.KnownId);
        // An id that is in no list, an empty one and one in the wrong case are all unknown; the
        // match is case-sensitive.
        for (const std::string unknown : {"retired_skin", "", "UNIT_PAID"}) {
            c.Stored->SetValue(unknown);
            EXPECT_EQ(c.Lookup().Id(), c.FallbackId) << "stored \"" << unknown << "\"";
            EXPECT_EQ(c.Stored->Value(), unknown) << "the lookup leaves the stored id alone";
        }
    }
    // Two entries share an id: the first one, the one owned from the start, is the match.
    storage.UnitSkinId.SetValue("unit_twin");
    EXPECT_EQ(&helper.GetUnitSkin(), &skins.UnitSkins()[1]);
}

TEST_F(StorageHelperTest, PlayerWearsTheChosenSkinsAndTheBotDrawsUnitBallHatInThatOrder) {
    Helpers::StorageHelper helper(storage, config, skins, clock, random);
    storage.UnitSkinId.SetValue("unit_free");
    storage.BallSkinId.SetValue("ball_paid");
    storage.HatSkinId.SetValue("hat_paid");
    // The player gets the stored choices even though ball_paid and hat_paid are not owned here.
    RecordingSetter player;
    helper.SetPlayerSkins(player);
    EXPECT_TRUE(player.IsPlayer);
    EXPECT_EQ(player.Unit->Id(), "unit_free");
    EXPECT_EQ(player.Ball->Id(), "ball_paid");
    EXPECT_EQ(player.Hat->Id(), "hat_paid");

    // A second generator with the fixture's seed replays the helper's draws. This works only if
    // nothing has drawn from the fixture's generator before, so dressing the player must not use
    // it.
    Platform::RandomGenerator expected{7};
    for (int round = 0; round < 10; ++round) {
        RecordingSetter bot;
        helper.SetBotSkins(bot);
        EXPECT_FALSE(bot.IsPlayer);
        // Each of these three lines takes one number from the sequence, so they must stay in the
        // order in which the helper draws. The upper bounds are the full list sizes, 4, 2 and 2: a
        // bot may wear skins the player does not own, and both unit_twin entries can come up.
        EXPECT_EQ(bot.Unit, &skins.UnitSkins()[static_cast<std::size_t>(expected.Range(0, 4))]);
        EXPECT_EQ(bot.Ball, &skins.BallSkins()[static_cast<std::size_t>(expected.Range(0, 2))]);
        EXPECT_EQ(bot.Hat, &skins.HatSkins()[static_cast<std::size_t>(expected.Range(0, 2))]);
    }
}

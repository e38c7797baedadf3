/*
 * Checks what a LevelContext takes from the stored record, the catalogue and the dice when a game
 * is created. The fixture loads the catalogue over an in-memory store and passes the same random
 * generator to everything that draws. The tests write to storage, create a context and compare;
 * one also changes the name afterwards, to show that the context and the record share one value.
 * The last test covers how a tournament index is fitted to the number of playgrounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../AssetsDirectory.h"
#include "core/match/game/LevelContext.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"

using Swishfall::Core::Game::LevelContext;
using Swishfall::Core::Game::TournamentPlaygroundIndex;

namespace {

// The shipped catalogue and tuning over a record in memory.
class LevelContextTest : public testing::Test {
protected:
    LevelContext Create(bool tournament = false) {
        return LevelContext::Create(catalog->Storage(), helper, catalog->GameConfig(), catalog->SkinsConfig(),
                                    random, tournament);
    }

    // The order of these members matters: the catalogue is loaded over the store and the
    // generator, and the helper is built from the catalogue, the clock and the generator.
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random{99};
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(SwishfallTests::AssetsDirectory(), store, random);
    Platform::ManualWallClock clock{*Platform::DateTime::FromParts(2026, 3, 14, 12, 0, 0, 0)};
    Swishfall::Helpers::StorageHelper helper{catalog->Storage(), catalog->GameConfig(),
                                             catalog->SkinsConfig(), clock, random};
};

TEST_F(LevelContextTest, ThePlayersSideComesFromTheRecordAndTheBotsFromTheDice) {
    catalog->Storage().LevelIndex.SetValue(2);
    // Loading the catalogue was also given this generator, so the count is taken here and the
    // later difference covers the creation alone.
    const std::uint64_t draws = random.DrawCount();
    const LevelContext context = Create();
    // Compares addresses: the context must point at the catalogue's own entry, and index 2 is the
    // third level.
    EXPECT_EQ(context.LevelConfig, &catalog->GameConfig().Levels()[2]);
    EXPECT_EQ(context.PlayerInfo.Balls->Value(), 0);
    EXPECT_EQ(context.BotInfo.Balls->Value(), 0);
    EXPECT_EQ(context.PlayerScore->Value(), 0);
    EXPECT_EQ(context.PlayerInfo.Avatar->Value(), helper.GetAvatarSkin().Icon());
    EXPECT_EQ(context.PlayerInfo.Frame->Value(), helper.GetFrameSkin().Icon());
    const auto& names = catalog->GameConfig().EnemyNamesList();
    // The bot's picks depend on the dice, so the test asks that each one comes from its list and
    // not which one it is.
    EXPECT_NE(std::find(names.begin(), names.end(), context.BotInfo.Name->Value()), names.end());
    const auto& avatars = catalog->SkinsConfig().Avatars();
    EXPECT_TRUE(std::any_of(avatars.begin(), avatars.end(),
                            [&](const auto& a) { return a.Icon() == context.BotInfo.Avatar->Value(); }));
    const auto& frames = catalog->SkinsConfig().Frames();
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(),
                            [&](const auto& f) { return f.Icon() == context.BotInfo.Frame->Value(); }));
    EXPECT_FALSE(context.IsTournament);
    EXPECT_EQ(random.DrawCount() - draws, 3U) << "a name, an avatar and a frame";
}

TEST_F(LevelContextTest, RenamingThePlayerShowsInALiveContext) {
    catalog->Storage().Username.SetValue("Ann");
    const LevelContext context = Create();
    EXPECT_EQ(context.PlayerInfo.Name->Value(), "Ann");
    std::string seen;
    context.PlayerInfo.Name->SubscribeValueChanged(
        [&](const auto&, const std::string& name) { seen = name; });
    catalog->Storage().Username.SetValue("Bea");
    EXPECT_EQ(context.PlayerInfo.Name->Value(), "Bea");
    EXPECT_EQ(seen, "Bea");
    // The opposite direction: a name set through the context must reach the record.
    context.PlayerInfo.Name->SetValue("Cid");
    EXPECT_EQ(catalog->Storage().Username.Value(), "Cid") << "it is the stored value itself";
}

TEST_F(LevelContextTest, ATournamentGameCarriesTheStoredGameIndex) {
    // The stored index stays at 3 for both contexts below, so the 0 of the ordinary game shows
    // that it is ignored outside a tournament.
    catalog->Storage().TournamentGameIndex.SetValue(3);
    const LevelContext context = Create(true);
    EXPECT_TRUE(context.IsTournament);
    EXPECT_EQ(context.TournamentGameIndex, 3);
    EXPECT_EQ(Create(false).TournamentGameIndex, 0);
}

TEST(TournamentPlaygroundIndexTest, AnIndexPastTheEndPlaysTheLastPlayground) {
    struct Case {
        int Index;
        int Count;
        int Expected;
    };
    // Index 5 of 3 is held at the last place, 2, and -1 is raised to 0. With no playgrounds the
    // answer is 0, not the -1 that count minus one would give.
    const Case cases[] = {{0, 3, 0}, {2, 3, 2}, {5, 3, 2}, {-1, 3, 0}, {4, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TournamentPlaygroundIndex(c.Index, c.Count), c.Expected) << c.Index << " of " << c.Count;
    }
}

}  // namespace

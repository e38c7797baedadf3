/*
 * Checks when a skin counts as owned, what unlocking writes, when the shop alerts and which skin
 * lists are refused. Ownership is not kept in the skin object: it is worked out from the
 * owned-by-default flag and the store entry under the skin's id each time it is asked. The tests
 * can therefore change the store after the skins are built and ask the same objects again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "meta/skins/SkinsConfig.h"
#include "platform/engine/MemoryKeyValueStore.h"

using namespace Swishfall::Meta;
using namespace Swishfall::Meta::Skins;

namespace {

// The skin goes on reading the given store, so the store must outlive it.
SkinConfig Skin(Platform::IKeyValueStore& store, const std::string& id, bool ownedByDefault,
                Currency currency = Currency::Coins, int cost = 100) {
    return SkinConfig(store, id, IconSpec{"ring", {}}, currency, cost, ownedByDefault);
}

}  // namespace

TEST(SkinsConfigTest, OwnershipIsTheDefaultOrAStoredOne) {
    struct Case {
        bool OwnedByDefault;
        // No value leaves the key out of the store, which is a different case from a stored 0.
        std::optional<int> Stored;
        bool Owned;
    };
    // Only a stored 1 grants ownership; 2 and -1 do not. A skin owned by default stays owned even
    // with a stored 0.
    const std::vector<Case> cases = {
        {false, std::nullopt, false},
        {false, 0, false},
        {false, 1, true},
        {false, 2, false},
        {false, -1, false},
        {true, std::nullopt, true},
        {true, 0, true},
        {true, 1, true},
        {true, 2, true},
    };
    for (const Case& c : cases) {
        // A new store per row keeps an earlier row's entry from standing in for a missing one.
        Platform::MemoryKeyValueStore store;
        if (c.Stored) {
            store.SetInt("skin", *c.Stored);
        }
        EXPECT_EQ(Skin(store, "skin", c.OwnedByDefault).IsPurchased(), c.Owned)
            << "default " << c.OwnedByDefault << ", stored " << c.Stored.value_or(-99);
    }
}

TEST(SkinsConfigTest, UnlockingStoresOneUnderTheIdWhichSkinsWithTheSameIdShare) {
    Platform::MemoryKeyValueStore store;
    SkinConfig first = Skin(store, "twin", false);
    const SkinConfig second = Skin(store, "twin", false);
    first.SetPurchaseStateTrue();
    EXPECT_EQ(store.GetInt("twin", 0), 1);
    EXPECT_TRUE(second.IsPurchased());
    first.ClearPurchaseState();
    // Clearing writes a 0 instead of removing the key; with the key gone, the fallback of -1 would
    // come back.
    EXPECT_EQ(store.GetInt("twin", -1), 0);
    EXPECT_FALSE(second.IsPurchased());
}

TEST(SkinsConfigTest, ShopAlertsOnlyForAnAffordableUnownedCoinSkin) {
    Platform::MemoryKeyValueStore store;
    const Material m{};
    std::vector<BallSkinConfig> balls = {
        BallSkinConfig(Skin(store, "ball_free", true), m, "basketball"),
        BallSkinConfig(Skin(store, "ball_rv", false, Currency::Rv, 0), m, "sphere")};
    std::vector<UnitSkinConfig> units = {
        UnitSkinConfig(Skin(store, "unit_free", true), m, m),
        UnitSkinConfig(Skin(store, "unit_300", false, Currency::Coins, 300), m, m)};
    std::vector<HatSkinConfig> hats = {HatSkinConfig(Skin(store, "hat_none", true), std::nullopt)};
    // Avatars and frames are not part of the shop's alert.
    std::vector<SkinConfig> avatars = {Skin(store, "avatar_free", true), Skin(store, "avatar_10", false)};
    std::vector<SkinConfig> frames = {Skin(store, "frame_free", true)};
    const SkinsConfig skins(std::move(balls), std::move(units), std::move(hats), std::move(avatars),
                            std::move(frames));

    // Only unit_300 can raise the alert. The ball costs 0 but is not sold for coins, and
    // avatar_10, at the default cost of 100, would already alert at 299 if avatars counted. Having
    // exactly the price is enough.
    EXPECT_FALSE(skins.HasAffordableSkin(299));
    EXPECT_TRUE(skins.HasAffordableSkin(300));
    store.SetInt("unit_300", 1);
    // With the last candidate owned, no amount of coins raises the alert.
    EXPECT_FALSE(skins.HasAffordableSkin(100000));
}

TEST(SkinsConfigTest, RefusesAListWithoutASkinOwnedFromTheStart) {
    Platform::MemoryKeyValueStore store;
    const Material m{};
    // Only the hat list lacks a default-owned skin, so the exception can come from nothing else.
    // Skin lookups need such an entry to fall back on when a stored id is unknown.
    EXPECT_THROW(SkinsConfig({BallSkinConfig(Skin(store, "b", true), m, "sphere")},
                             {UnitSkinConfig(Skin(store, "u", true), m, m)},
                             {HatSkinConfig(Skin(store, "h", false), std::nullopt)}, {Skin(store, "a", true)},
                             {Skin(store, "f", true)}),
                 std::invalid_argument);
}

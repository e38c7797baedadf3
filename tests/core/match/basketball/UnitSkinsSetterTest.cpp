/*
 * These tests dress the two units of a duel in skins from the real asset catalogue and check what
 * their shapes then look like. SetSkins passes one unit skin, ball skin and hat to the skin
 * changers, which recolour the renderers and hang the hat under the head; the tests find those
 * objects by path and compare colours with the catalogue's. Hats need extra care, because a
 * replaced one remains a child of the head until the frame ends. The last test needs no duel and
 * checks the outlines and decorations that the catalogue's shape names lead to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../MatchFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/BallSkinChanger.h"
#include "core/match/basketball/HatSkinChanger.h"
#include "core/match/basketball/UnitSkinChanger.h"
#include "core/match/basketball/UnitSkinsSetter.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/skins/SkinShapes.h"
#include "platform/engine/MemoryKeyValueStore.h"

using namespace Platform;
using Swishfall::Core::Basketball::UnitSkinsSetter;

namespace {

class UnitSkinsSetterTest : public SwishfallTests::MatchFixture {
protected:
    // The path is relative to the unit's object, and both the child and its ShapeRenderer must
    // exist, since the results are used without a check. Where an object may be missing, as with
    // the bot's hat, the tests call Find themselves.
    ShapeRenderer& Look(const Swishfall::Core::Scenes::BuiltUnit& unit, const char* path) const {
        return *unit.Object->GetTransform().Find(path)->Owner().GetComponent<ShapeRenderer>();
    }
    static Color Render(const Swishfall::Meta::Color& c) { return Color::FromBytes(c.R, c.G, c.B); }

    MemoryKeyValueStore store;
    RandomGenerator random;
    // Declared after the store and the random generator because Load is handed both, and members
    // are initialised in order of declaration.
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(SwishfallTests::AssetsDirectory(), store, random);
};

TEST_F(UnitSkinsSetterTest, EachSideWearsItsOwnLookOfTheSameSkin) {
    const auto duel = BuildDuel();
    const auto& skins = catalog->SkinsConfig();
    const auto& unitSkin = skins.UnitSkins()[1];
    const auto& ballSkin = skins.BallSkins()[2];
    const auto* hat = skins.FindHatSkin("hat_cap");
    ASSERT_NE(hat, nullptr);
    // The last argument picks the side: true takes the skin's player material, false its enemy
    // material. Both units get the same skin, so only this flag can make their colours differ.
    duel.Player.Skins->SetSkins(unitSkin, ballSkin, *hat, true);
    duel.Bot.Skins->SetSkins(unitSkin, ballSkin, skins.FirstDefaultHatSkin(), false);

    EXPECT_EQ(Look(duel.Player, "Body/Visual").Fill, Render(unitSkin.PlayerMaterial().Main));
    EXPECT_EQ(Look(duel.Player, "Body/Visual/Head").Outline, Render(unitSkin.PlayerMaterial().Accent));
    EXPECT_EQ(Look(duel.Bot, "Body/Visual").Fill, Render(unitSkin.EnemyMaterial().Main));
    EXPECT_EQ(Look(duel.Bot, "Body/Arm/Visual").Fill, Render(unitSkin.EnemyMaterial().Main));

    const ShapeRenderer& ball =
        *duel.Player.Ball->GetTransform().Find("Look")->Owner().GetComponent<ShapeRenderer>();
    EXPECT_EQ(ball.Fill, Render(ballSkin.Material().Main));
    EXPECT_EQ(ball.Decoration, UnitSkinsSetter::BallDecoration(ballSkin.Mesh()));
    // The ball held in the hand is a separate object from the one in play, and has to change its
    // colour along with it.
    EXPECT_EQ(Look(duel.Player, "Body/BallHolder/FakeBall/Look").Fill, Render(ballSkin.Material().Main));

    const ShapeRenderer& cap = Look(duel.Player, "Body/Visual/Head/Hat");
    EXPECT_TRUE(cap.Owner().ActiveSelf());
    EXPECT_EQ(cap.Kind, ShapeKind::Polygon);
    EXPECT_EQ(cap.Fill, Render(hat->Prefab()->Material.Main));
    EXPECT_EQ(duel.Bot.Object->GetTransform().Find("Body/Visual/Head/Hat"), nullptr) << "no hat";
    EXPECT_EQ(duel.Player.Skins->Looks().Unit->SkinId(), unitSkin.Id());
    EXPECT_EQ(duel.Player.Skins->Looks().RealBall->SkinId(), ballSkin.Id());
    EXPECT_EQ(duel.Player.Skins->Looks().Hat->SkinId(), "hat_cap");
}

// The hats a head shows: hats not waiting for their end-of-frame destruction.
int ShownHats(const Swishfall::Core::Scenes::BuiltUnit& unit) {
    int shown = 0;
    const Transform& head = *unit.Object->GetTransform().Find("Body/Visual/Head");
    // Goes through the children instead of using Find, which returns a single match and could not
    // tell one hat from two.
    for (std::size_t i = 0; i < head.ChildCount(); ++i) {
        const GameObject& child = head.GetChild(i).Owner();
        if (child.Name() == "Hat" && child.ActiveSelf() && !child.IsDestroyPending()) {
            ++shown;
        }
    }
    return shown;
}

TEST_F(UnitSkinsSetterTest, AHeadWearsOneHatAtATimeAndAHatWithoutAModelTakesItOff) {
    const auto duel = BuildDuel();
    const auto& skins = catalog->SkinsConfig();
    auto& hats = *duel.Player.Skins->Looks().Hat;
    hats.SetSkin(*skins.FindHatSkin("hat_cap"));
    // No frame runs between the two calls, so the cap is still under the head, waiting to be
    // destroyed, when the hats are counted.
    hats.SetSkin(*skins.FindHatSkin("hat_crown"));
    EXPECT_EQ(ShownHats(duel.Player), 1) << "a second hat replaces the first, within the frame";
    ASSERT_NE(hats.Hat(), nullptr);
    EXPECT_EQ(hats.Hat()->GetComponent<ShapeRenderer>()->Fill,
              Render(skins.FindHatSkin("hat_crown")->Prefab()->Material.Main));
    engine.RunFrames(1);
    EXPECT_EQ(ShownHats(duel.Player), 1);
    // The first default hat has no model. The count and the changer's pointer drop at once, while
    // the object itself is gone only after the next frame, which is why the path is looked up
    // last.
    hats.SetSkin(skins.FirstDefaultHatSkin());
    EXPECT_EQ(ShownHats(duel.Player), 0);
    EXPECT_EQ(hats.Hat(), nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(duel.Player.Object->GetTransform().Find("Body/Visual/Head/Hat"), nullptr);
}

// Goes through the catalogue's own list of names, so a shape added there without an outline fails
// here. Three points are the fewest that make a polygon. The highest must lie above 0.1 and the
// lowest above -0.05, which keeps the hat in sight and off the eyes.
TEST(UnitSkinsSetterShapesTest, EveryHatShapeOfTheCatalogueHasAnOutlineOnTheUpperHead) {
    for (const std::string_view shape : Swishfall::Meta::Skins::SkinShapes::HAT_SHAPES) {
        const auto outline = UnitSkinsSetter::HatOutline(shape, 0.3F);
        ASSERT_GE(outline.size(), 3U) << shape;
        float lowest = 1e9F;
        float highest = -1e9F;
        for (const Vector2& p : outline) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        EXPECT_GT(highest, 0.1F) << shape << " shows above the eyes";
        EXPECT_GT(lowest, -0.05F) << shape << " stays above the eyes' line";
    }
    EXPECT_TRUE(UnitSkinsSetter::HatOutline("sombrero", 0.3F).empty());
    for (const std::string_view mesh : Swishfall::Meta::Skins::SkinShapes::BALL_MESHES) {
        EXPECT_NE(UnitSkinsSetter::BallDecoration(mesh), ShapeDecoration::None) << mesh;
    }
}

}  // namespace

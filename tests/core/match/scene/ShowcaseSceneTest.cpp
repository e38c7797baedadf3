/*
 * Drives a built showcase scene through its animator parameters and judges the outcome by the
 * world heights of the ball, the hat and the feet. The fixture supplies the engine and the scene,
 * the showcase is built into that scene, and the asset catalog provides the hat skin. A test sets
 * a bool or a trigger, lets time run and compares heights with ones sampled earlier, so the rest
 * heights must be read before the trigger is set.
 */
#include <gtest/gtest.h>

#include "../MatchFixture.h"
#include "core/match/basketball/BallSkinChanger.h"
#include "core/match/basketball/HatSkinChanger.h"
#include "core/match/scene/ShowcaseScene.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/MemoryKeyValueStore.h"

using namespace Platform;
using Swishfall::Core::Scenes::ShowcaseScene;

namespace {

class ShowcaseSceneTest : public SwishfallTests::MatchFixture {
protected:
    ShowcaseScene showcase =
        Swishfall::Core::Scenes::BuildShowcaseScene(scene, SwishfallTests::SceneData().Duel);
    MemoryKeyValueStore store;
    RandomGenerator random;
    // Loading uses store and random, so both must stay declared above: members are initialised in
    // declaration order.
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(SwishfallTests::AssetsDirectory(), store, random);

    Vector3 BallAt() const { return showcase.Ball->Owner().GetTransform().Position(); }
    float FeetY() const { return showcase.Animator->Owner().GetTransform().Position().y; }
};

TEST_F(ShowcaseSceneTest, TheBallIsHeldUpWhileHasBallAndRestsOnThePodiumOtherwise) {
    ASSERT_NE(showcase.Animator, nullptr);
    engine.RunFrames(2);
    const float held = BallAt().y;
    EXPECT_GT(held, FeetY() + 0.5F) << "in the hands";
    showcase.Animator->SetBool(ShowcaseScene::HAS_BALL, false);
    RunSeconds(0.5F);
    EXPECT_LT(BallAt().y, FeetY() + 0.3F) << "down on the podium";
    showcase.Animator->SetBool(ShowcaseScene::HAS_BALL, true);
    RunSeconds(0.5F);
    EXPECT_NEAR(BallAt().y, held, 0.05F);
}

TEST_F(ShowcaseSceneTest, ChangeHopsTheUnitAndChangeHatBouncesOnlyTheHat) {
    showcase.Hat->SetSkin(*catalog->SkinsConfig().FindHatSkin("hat_cap"));
    engine.RunFrames(1);
    const Transform& hat = showcase.Hat->Hat()->GetTransform();
    const float hatRest = hat.Position().y;
    const float ballRest = BallAt().y;
    showcase.Animator->SetTrigger(ShowcaseScene::CHANGE_HAT);
    // The hat is sampled in mid-bounce at 0.2 s and again at 0.7 s, when it must have settled.
    RunSeconds(0.2F);
    EXPECT_GT(hat.Position().y, hatRest + 0.1F);
    EXPECT_NEAR(BallAt().y, ballRest, 0.05F) << "the body stays";
    RunSeconds(0.5F);
    EXPECT_NEAR(hat.Position().y, hatRest, 0.06F) << "back on the head, which breathes";
    showcase.Animator->SetTrigger(ShowcaseScene::CHANGE);
    RunSeconds(0.3F);
    EXPECT_GT(BallAt().y, ballRest + 0.3F) << "the whole unit is in the air";
    RunSeconds(0.5F);
    EXPECT_NEAR(BallAt().y, ballRest, 0.05F) << "and back on its feet";
}

}  // namespace

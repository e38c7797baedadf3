/*
 * Drives an Animator through headless engine frames and watches what its callbacks receive.
 * Triggers report progress from 0 to 1 into hops, and bools report their blend weight into hold,
 * so the tests compare those values with the frames run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

using namespace Platform;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: the scene needs the engine, and the animator needs
    // the scene.
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("test");
    Animator& animator = scene.CreateGameObject("Showcase").AddComponent<Animator>();
    std::vector<float> hops;
    // Starts outside the weight range, so a callback that never ran cannot look like a weight of
    // 0.
    float hold = -1.0F;
};

// Headless frames are 1/60 s: a 0.5 s trigger takes 30 of them.
TEST_F(AnimatorTest, ATriggerPlaysItsMotionOnceToTheEndAndFiringAgainRestartsIt) {
    animator.AddTrigger("Change", 0.5F, [this](float t) { hops.push_back(t); });
    engine.RunFrames(5);
    EXPECT_TRUE(hops.empty()) << "nothing plays before the trigger";
    animator.SetTrigger("Change");
    EXPECT_TRUE(animator.IsPlaying("Change"));
    engine.RunFrames(15);
    ASSERT_FALSE(hops.empty());
    EXPECT_NEAR(hops.back(), 0.5F, 0.01F);
    animator.SetTrigger("Change");
    engine.RunFrames(1);
    // One frame is 1/60 s of a 0.5 s motion, hence 1/30.
    EXPECT_NEAR(hops.back(), 1.0F / 30.0F, 0.01F) << "restarted from the beginning";
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(hops.back(), 1.0F) << "the last pose is the end of the motion";
    EXPECT_FALSE(animator.IsPlaying("Change"));
    const std::size_t played = hops.size();
    engine.RunFrames(10);
    EXPECT_EQ(hops.size(), played) << "and then it rests";
}

TEST_F(AnimatorTest, ABoolBlendsItsWeightTowardsItsValue) {
    // The final argument starts the bool as true, already at full weight after one frame.
    animator.AddBool(
        "HasBall", 0.25F, [this](float w) { hold = w; }, true);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(hold, 1.0F);
    animator.SetBool("HasBall", false);
    EXPECT_FALSE(animator.GetBool("HasBall"));
    engine.RunFrames(6);
    // Six frames are 0.1 s, and 0.1 / 0.25 = 0.4 of the blend is gone, leaving 0.6.
    EXPECT_NEAR(animator.Weight("HasBall"), 0.6F, 0.01F) << "a quarter second blends the whole way";
    animator.SetBool("HasBall", true);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(hold, 1.0F);
}

TEST_F(AnimatorTest, UnknownParametersChangeNothing) {
    animator.AddBool("HasBall", 0.25F, [this](float w) { hold = w; });
    animator.SetBool("Missing", true);
    animator.SetTrigger("Missing");
    EXPECT_FALSE(animator.GetBool("Missing"));
    EXPECT_FALSE(animator.IsPlaying("Missing"));
    engine.RunFrames(2);
    // Zero instead of the initial -1 shows that the known bool still reported while the unknown
    // names were ignored.
    EXPECT_FLOAT_EQ(hold, 0.0F);
}

}  // namespace

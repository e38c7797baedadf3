/*
 * Drives a BoosterTrigger through its dispatcher and counts the claims it raises. Contacts are
 * sent by hand with ComponentEvents, so no physics step is needed and each kind of event can be
 * tried alone. The dispatcher filters by layer mask before the trigger hears of a ball, and the
 * trigger neither switches itself off nor stops after a claim.
 */
#include <gtest/gtest.h>

#include "core/match/basketball/BoosterTrigger.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"

using DevUtilities::Components::TriggerDispatcher3D;
using Swishfall::Core::Basketball::BoosterTrigger;
using namespace Platform;

namespace {

constexpr int PLAYER_BALL_LAYER = 8;
constexpr int BOT_BALL_LAYER = 9;

class BoosterTriggerTest : public testing::Test {
protected:
    Collider& Ball(int layer) {
        // Each ball is a new object with a collider, as the events carry a collider and its layer
        // is what the mask tests.
        GameObject& ball = _scene.CreateGameObject("ball");
        ball.SetLayer(layer);
        return ball.AddComponent<SphereCollider>();
    }

    Engine _engine;
    Scene& _scene = _engine.Scenes().CreateScene("playground");
    GameObject& _pickup = _scene.CreateGameObject("booster");
    // The mask has one bit per layer: 1 << 8 is 256, which includes layer 8 and leaves out layer
    // 9. The dispatcher comes first because the trigger is built on it.
    TriggerDispatcher3D& _dispatcher = _pickup.AddComponent<TriggerDispatcher3D>(1U << PLAYER_BALL_LAYER);
    BoosterTrigger& _trigger = _pickup.AddComponent<BoosterTrigger>(_dispatcher);
};

TEST_F(BoosterTriggerTest, SwitchesItselfOffWhenCreated) {
    EXPECT_FALSE(_pickup.ActiveSelf());
}

TEST_F(BoosterTriggerTest, ABallOfTheMaskClaimsItEveryTimeAndItStaysOn) {
    int claims = 0;
    _trigger.Claimed.Subscribe([&claims] { ++claims; });
    // Creation switched the object off, so a user must switch it on before it can be claimed.
    _pickup.SetActive(true);
    EXPECT_TRUE(_pickup.ActiveSelf()) << "switching it on is not undone";

    Collider& playerBall = Ball(PLAYER_BALL_LAYER);
    Collider& botBall = Ball(BOT_BALL_LAYER);
    ComponentEvents::TriggerEnter(_dispatcher, botBall);
    EXPECT_EQ(claims, 0) << "a ball outside the mask does not claim it";
    ComponentEvents::TriggerEnter(_dispatcher, playerBall);
    ComponentEvents::TriggerStay(_dispatcher, playerBall);
    ComponentEvents::TriggerExit(_dispatcher, playerBall);
    EXPECT_EQ(claims, 1) << "only entering claims";
    EXPECT_TRUE(_pickup.ActiveSelf()) << "the match state switches it off, not the trigger";
    // The same ball claims again on its second entry; the trigger does not remember who came
    // before.
    ComponentEvents::TriggerEnter(_dispatcher, playerBall);
    EXPECT_EQ(claims, 2);
}

TEST_F(BoosterTriggerTest, LetsGoOfTheDispatcherWhenDestroyed) {
    EXPECT_EQ(_dispatcher.TriggerEnter.HandlerCount(), 1U);
    // Destroys the component alone. The pickup and its dispatcher live on, so a handler left
    // behind would point to a dead trigger.
    GameObject::Destroy(_trigger);
    _engine.RunFrames(1);
    EXPECT_EQ(_dispatcher.TriggerEnter.HandlerCount(), 0U);
}

}  // namespace

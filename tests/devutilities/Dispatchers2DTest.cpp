/*
 * Runs real contacts through the two 2D dispatchers and checks that the layer mask decides which
 * of them are passed on. Automatic simulation is off, so physics moves only when a test steps it
 * by hand. One test drops two balls on a floor and inspects the flattened collision record; the
 * other drops them through a trigger volume, once with a mask and once with an empty one. Handlers
 * write into a list of strings that is then compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devutilities/components/CollisionDispatcher2D.h"
#include "devutilities/components/TriggerDispatcher2D.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Transform.h"

using namespace DevUtilities::Components;
using namespace Platform;

namespace {

// Layer numbers, not masks: a dispatcher is given 1U << BALL_LAYER, the bit for layer 6.
constexpr int BALL_LAYER = 6;
constexpr int OTHER_LAYER = 9;

// A ball dropped onto a floor with a trigger volume on the way, stepped by hand.
class Dispatchers2DTest : public testing::Test {
protected:
    // The scene member already exists when this body runs. The engine must stay declared before
    // it, since the scene is created from it.
    Dispatchers2DTest() {
        engine.SetAutoSimulation(false);
        engine.Scenes().SetActiveScene(scene);
    }

    // Starts 3 units up with a radius of 0.2, above both the floor and the trigger volume, so
    // contact comes from falling.
    GameObject& Ball(int layer, float x) {
        GameObject& ball = scene.CreateGameObject("ball");
        ball.SetLayer(layer);
        ball.GetTransform().SetPosition({x, 3.0F, 0.0F});
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>(0.2F);
        return ball;
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            scene.Physics().Simulate(0.02F);
        }
    }

    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("dispatchers");
};

TEST_F(Dispatchers2DTest, TheFloorHearsTheBallItsMaskNamesWithThePlaneView) {
    GameObject& floor = scene.CreateGameObject("floor");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0, the contact height
    // expected below.
    floor.GetTransform().SetPosition({0.0F, -0.5F, 0.0F});
    floor.AddComponent<BoxCollider>(Vector3(20.0F, 1.0F, 2.0F));
    auto& dispatcher = floor.AddComponent<CollisionDispatcher2D>(1U << BALL_LAYER);
    std::vector<std::string> heard;
    // Records are kept by value so they can be examined once the stepping is done.
    std::vector<Collision2D> entered;
    dispatcher.CollisionEnter.Subscribe([&](CollisionDispatcher2D& sender, const Collision2D& record) {
        EXPECT_EQ(&sender, &dispatcher);
        heard.push_back("enter " + record.GameObject->Name());
        entered.push_back(record);
    });
    dispatcher.CollisionStay.Subscribe([&](CollisionDispatcher2D&, const Collision2D&) {
        // Stay repeats while the ball rests, so consecutive ones are folded into a single entry to
        // keep the list independent of the step count.
        if (heard.empty() || heard.back() != "stay") {
            heard.emplace_back("stay");
        }
    });
    GameObject& ball = Ball(BALL_LAYER, -2.0F);
    // Falls onto the same floor at x = 2 but on layer 9, outside the mask; its absence from the
    // list is what proves the filter.
    Ball(OTHER_LAYER, 2.0F).SetName("other");
    ball.SetName("ball");
    Step(120);
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[0], "enter ball");
    EXPECT_EQ(heard[1], "stay");
    ASSERT_FALSE(entered[0].Contacts.empty());
    const ContactPoint2D& contact = entered[0].Contacts.front();
    // Seen from the floor: the normal points from the ball down into it, at the ball's spot.
    EXPECT_LT(contact.Normal.y, -0.9F);
    EXPECT_NEAR(contact.Point.x, -2.0F, 0.05F);
    EXPECT_NEAR(contact.Point.y, 0.0F, 0.1F);
    // The floor's velocity minus the falling ball's.
    EXPECT_GT(entered[0].RelativeVelocity.y, 1.0F);

    heard.clear();
    dispatcher.CollisionExit.Subscribe([&](CollisionDispatcher2D&, const Collision2D& record) {
        heard.push_back("exit " + record.GameObject->Name());
    });
    // Throws the resting ball upwards to break the contact; ten steps are 0.2 s.
    ball.GetComponent<Rigidbody>()->SetVelocity({0.0F, 8.0F, 0.0F});
    Step(10);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "exit ball");
    // Stay entries may come before the exit, so the exit is counted on its own instead of
    // comparing the whole list.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "exit ball"), 1);
}

TEST_F(Dispatchers2DTest, ATriggerHearsEnterStayAndExitOfWhatItsMaskNamesAndAnEmptyMaskNothing) {
    for (const std::uint32_t mask : {1U << BALL_LAYER, 0U}) {
        SCOPED_TRACE("mask " + std::to_string(mask));
        GameObject& volume = scene.CreateGameObject("volume");
        volume.GetTransform().SetPosition({0.0F, 1.5F, 0.0F});
        volume.AddComponent<BoxCollider>(Vector3(1.0F, 0.5F, 2.0F)).SetIsTrigger(true);
        auto& dispatcher = volume.AddComponent<TriggerDispatcher2D>(mask);
        std::vector<std::string> heard;
        const auto note = [&heard](const char* what) {
            // The label is captured by value, since the parameter is gone when the handler runs,
            // while the list is shared by reference.
            return [&heard, what](TriggerDispatcher2D&, Collider& other) {
                const std::string line = std::string(what) + " " + other.Owner().Name();
                if (heard.empty() || heard.back() != line) {
                    heard.push_back(line);
                }
            };
        };
        dispatcher.TriggerEnter.Subscribe(note("enter"));
        dispatcher.TriggerStay.Subscribe(note("stay"));
        dispatcher.TriggerExit.Subscribe(note("exit"));
        Ball(BALL_LAYER, 0.0F).SetName("ball");
        // At x = 0.45 this ball still overlaps the volume, whose side is at 0.5, yet clears the
        // first ball: 0.45 apart against radii adding up to 0.4. If it is not heard, the mask is
        // the reason.
        Ball(OTHER_LAYER, 0.45F).SetName("other");
        Step(60);
        const std::vector<std::string> expected =
            mask == 0U ? std::vector<std::string>{}
                       : std::vector<std::string>{"enter ball", "stay ball", "exit ball"};
        EXPECT_EQ(heard, expected);
        // The scene is shared by both passes, so the volume and balls are removed before the next
        // mask is tried.
        for (GameObject* root : scene.GetRootGameObjects()) {
            GameObject::Destroy(*root);
        }
        engine.RunFrames(1);
    }
}

}  // namespace

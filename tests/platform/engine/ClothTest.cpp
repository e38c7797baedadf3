#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Cloth.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"

using namespace Platform;

namespace {

constexpr float STEP = 0.02F;
const Vector3 RING{0.8F, 4.4F, 0.0F};
const Vector3 FAR_AWAY{-30.0F, 1.0F, 0.0F};

// A basket's net in a scene of its own, with one ball that starts far from it.
struct Net {
    explicit Net(Engine& engine, const std::string& name)
        : scene(engine.Scenes().CreateScene(name)), object(scene.CreateGameObject("net")) {
        object.GetTransform().SetPosition(RING);
        Cloth::Layout layout;
        layout.Columns = 10;
        layout.Rows = 5;
        layout.TopWidth = 0.8F;
        layout.BottomWidth = 0.5F;
        layout.Length = 0.75F;
        layout.Tube = true;
        cloth = &object.AddComponent<Cloth>(layout);
        GameObject& ballObject = scene.CreateGameObject("ball");
        ballObject.GetTransform().SetPosition(FAR_AWAY);
        ball = &ballObject.AddComponent<SphereCollider>(0.12F);
        cloth->SetSphereColliders({{ball, nullptr}});
    }

    void Step(int count) {
        for (int i = 0; i < count; ++i) {
            cloth->Step(STEP);
        }
    }
    // Steps until the net sleeps; false if it has not within `limit` steps.
    bool StepUntilAsleep(int limit = 1000) {
        for (int i = 0; i < limit && !cloth->IsAsleep(); ++i) {
            cloth->Step(STEP);
        }
        return cloth->IsAsleep();
    }
    void PlaceBall(Vector3 at) { ball->GetTransform().SetPosition(at); }

    Scene& scene;
    GameObject& object;
    Cloth* cloth = nullptr;
    SphereCollider* ball = nullptr;
};

float LargestMove(const std::vector<Vector3>& from, const std::vector<Vector3>& to) {
    float most = 0.0F;
    for (std::size_t i = 0; i < from.size(); ++i) {
        most = std::max(most, Vector3::Distance(from[i], to[i]));
    }
    return most;
}

class ClothTest : public ::testing::Test {
protected:
    Engine engine;
    Net net{engine, "net"};
};

}  // namespace

TEST_F(ClothTest, AStillNetSleepsWhereAnAwakeOneWouldHang) {
    // The twin is kept awake by a ball hanging just under its bottom ring, close enough to count as
    // near, too far to touch a string.
    Net awake(engine, "awake");
    awake.PlaceBall({RING.x, RING.y - 0.75F - 0.19F, 0.0F});
    ASSERT_TRUE(net.StepUntilAsleep());
    const std::vector<Vector3> asleep = net.cloth->Vertices();
    net.Step(200);
    EXPECT_TRUE(net.cloth->IsAsleep());
    EXPECT_EQ(net.cloth->Vertices(), asleep);

    awake.Step(1200);
    EXPECT_FALSE(awake.cloth->IsAsleep());
    EXPECT_LT(LargestMove(asleep, awake.cloth->Vertices()), 0.005F) << "sleep froze it visibly off its rest";
}

TEST_F(ClothTest, ASleepingNetWakesForWhatCanMoveIt) {
    struct Case {
        const char* What;
        std::function<void(Net&)> Do;
        bool Moves;  // the net visibly moves in the next steps
    };
    const std::vector<Case> cases{
        {"a ball dropping into it",
         [](Net& n) {
             n.PlaceBall({RING.x + 0.3F, RING.y - 0.2F, 0.0F});
         },
         true},
        {"a ball crossing it within one step",
         [](Net& n) {
             // Six metres in a step: its sub-steps are 0.75 m apart, and one lands on the strings.
             n.PlaceBall({RING.x - 1.95F, RING.y - 0.2F, 0.0F});
             n.Step(1);
             n.PlaceBall({RING.x + 4.05F, RING.y - 0.2F, 0.0F});
         },
         true},
        {"its hoop moving",
         [](Net& n) {
             n.object.GetTransform().SetPosition(RING + Vector3{0.3F, 0.0F});
         },
         true},
        {"gravity changing",
         [](Net& n) {
             n.scene.Physics().SetGravity({9.81F, -9.81F, 0.0F});
         },
         true},
        {"a reset", [](Net& n) { n.cloth->ResetToRest(); }, false},
        {"new colliders",
         [](Net& n) {
             n.cloth->SetSphereColliders({{n.ball, nullptr}});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Net n(engine, c.What);
        ASSERT_TRUE(n.StepUntilAsleep());
        const std::vector<Vector3> before = n.cloth->Vertices();
        c.Do(n);
        n.Step(1);
        EXPECT_FALSE(n.cloth->IsAsleep());
        if (c.Moves) {
            n.Step(10);
            EXPECT_GT(LargestMove(before, n.cloth->Vertices()), 0.01F);
        }
    }
}

TEST_F(ClothTest, ABallFarFromTheNetLeavesItsMotionAsIfTheBallWereNotThere) {
    // A fast ball used to cut every step of the net into sub-steps wherever it flew.
    Net alone(engine, "alone");
    alone.cloth->SetSphereColliders({});
    for (int i = 0; i < 300; ++i) {
        net.PlaceBall(FAR_AWAY + Vector3{(i % 2) * 8.0F, 0.0F});
        net.Step(1);
        alone.Step(1);
        ASSERT_EQ(net.cloth->Vertices(), alone.cloth->Vertices()) << "step " << i;
    }
    EXPECT_TRUE(net.cloth->IsAsleep());
}

// One fixed physics step (0.02 s) of a duel-sized world: 2 balls in flight, 2 ragdolls of 5 bodies joined by
// character joints, and 20 static boxes. Goal: at most 50 us per step.
#include <benchmark/benchmark.h>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"

namespace {

using namespace Platform;

constexpr float STEP = 0.02F;

// The box gets a collider but no Rigidbody, which is what keeps it fixed during the steps.
void AddBox(Scene& scene, Vector3 at, Vector3 size) {
    GameObject& o = scene.CreateGameObject("box");
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>(size);
}

// Four limbs hang from one torso, each by its own joint, which makes 5 bodies and 4 joints. The
// torso is returned, so a velocity set by the caller reaches the limbs only through the joints.
Rigidbody& AddRagdoll(Scene& scene, Vector3 at) {
    GameObject& torso = scene.CreateGameObject("unit");
    torso.GetTransform().SetPosition(at);
    auto& root = torso.AddComponent<Rigidbody>();
    torso.AddComponent<CapsuleCollider>(0.3F, 1.0F);
    const Vector3 limbs[] = {{0, 0.8F, 0}, {0.6F, 0.2F, 0}, {-0.6F, 0.2F, 0}, {0, -0.9F, 0}};
    for (const Vector3& offset : limbs) {
        GameObject& limb = GameObject::Create("limb", &torso.GetTransform());
        limb.GetTransform().SetLocalPosition(offset);
        limb.AddComponent<Rigidbody>().SetMass(0.3F);
        limb.AddComponent<SphereCollider>(0.2F);
        auto& joint = limb.AddComponent<CharacterJoint>();
        // Half the way back to the torso's centre: the limb at (0, 0.8, 0) gets the anchor (0,
        // -0.4, 0), 0.4 above that centre.
        joint.SetAnchor(offset * -0.5F);
        joint.SetConnectedBody(&root);
    }
    return root;
}

Rigidbody& AddBall(Scene& scene, Vector3 at) {
    GameObject& o = scene.CreateGameObject("ball");
    o.GetTransform().SetPosition(at);
    auto& body = o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>(0.25F);
    return body;
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("duel");
    // Floor, walls, ceiling and 16 obstacles, rim and board pieces.
    AddBox(scene, {0, -0.5F, 0}, {24, 1, 4});
    // The walls' inner faces are at x = -10.5 and 10.5, the floor's top at y = 0 and the ceiling's
    // underside at 12.5, so the bodies stay inside a closed frame.
    AddBox(scene, {-11, 6, 0}, {1, 14, 4});
    AddBox(scene, {11, 6, 0}, {1, 14, 4});
    AddBox(scene, {0, 13, 0}, {24, 1, 4});
    for (int i = 0; i < 16; ++i) {
        // A staircase repeating every four boxes, from x = -9 to 9 at heights 3, 5, 7 and 9: box 5
        // is at x = -3, y = 5.
        AddBox(scene, {-9.0F + 1.2F * static_cast<float>(i), 3.0F + 2.0F * static_cast<float>(i % 4), 0},
               {0.6F, 0.1F, 0.6F});
    }
    Rigidbody& left = AddRagdoll(scene, {-4, 1.3F, 0});
    Rigidbody& right = AddRagdoll(scene, {4, 1.3F, 0});
    Rigidbody& ballA = AddBall(scene, {-3, 2, 0});
    Rigidbody& ballB = AddBall(scene, {3, 2, 0});
    PhysicsWorld& world = scene.Physics();

    int step = 0;
    for (auto _ : state) {
        // Keep everything in play: throws every second, the units knocked about now and then.
        if (step % 50 == 0) {
            // Step 0 throws too, so the first timed step already has both balls moving. These
            // setters are inside the timing, once per 50 steps.
            ballA.SetPosition({-3, 2, 0});
            ballA.SetVelocity({9, 9, 0});
            ballB.SetPosition({3, 2, 0});
            ballB.SetVelocity({-8, 10, 0});
            // The units get only a new velocity and go on from wherever they have drifted, while
            // the balls return to their starting places.
            left.SetVelocity({1, 3, 0});
            right.SetVelocity({-1, 3, 0});
        }
        world.Simulate(STEP);
        ++step;
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

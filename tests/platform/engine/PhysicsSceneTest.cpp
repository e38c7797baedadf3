/*
 * Checks that physics worlds are deterministic and independent of each other. The tests fill
 * scenes with the same playground, ragdolls and balls, step their worlds separately, and compare
 * positions and rotations exactly, without a tolerance. On this rests the preview case, where a
 * throw simulated in a private scene must match the later real throw step by step. The other tests
 * move an object between scenes and unload one, and check which world holds and advances what.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "platform/engine/CharacterJoint.h"

using namespace Platform;
using namespace PhysicsTesting;

namespace {

// The defaulted comparison uses exact float equality, so the smallest drift between two worlds
// counts as a difference.
struct Pose {
    Vector3 Position;
    Quaternion Rotation;
    bool operator==(const Pose&) const = default;
};

class PhysicsSceneTest : public PhysicsFixture {
protected:
    // Floor, two walls and a ring-like pair of thin boxes under one root.
    static GameObject& Playground(Scene& in) {
        GameObject& root = in.CreateGameObject("playground");
        // Places a box relative to the root and sets its pose before the collider is added. The
        // tilt is an angle in degrees about the z axis.
        auto part = [&root](const char* name, Vector3 at, Vector3 size, float tilt = 0.0F) {
            GameObject& o = GameObject::Create(name, &root.GetTransform());
            o.GetTransform().SetLocalPosition(at);
            o.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, tilt));
            auto& box = o.AddComponent<BoxCollider>(size);
            PhysicMaterial m;
            m.Bounciness = 0.6F;
            box.SetMaterial(m);
        };
        // Centred at y = -0.5 with a height of 1, so its top lies at y = 0.
        part("floor", {0, -0.5F, 0}, {20, 1, 2});
        part("left", {-5, 3, 0}, {0.2F, 8, 2});
        part("right", {5, 3, 0}, {0.2F, 8, 2}, 5.0F);
        part("rim", {3, 3, 0}, {0.6F, 0.05F, 0.6F});
        part("board", {4, 4, 0}, {0.05F, 1.5F, 1});
        return root;
    }

    // A five-body ragdoll: torso with head, two arms and a leg, each joined to the torso.
    static GameObject& Ragdoll(Scene& in, Vector3 at) {
        GameObject& torso = in.CreateGameObject("ragdoll");
        torso.GetTransform().SetPosition(at);
        auto& torsoBody = torso.AddComponent<Rigidbody>();
        torso.AddComponent<CapsuleCollider>(0.3F, 1.0F);
        const Vector3 offsets[] = {{0, 0.8F, 0}, {0.6F, 0.2F, 0}, {-0.6F, 0.2F, 0}, {0, -0.9F, 0}};
        // The limbs are children of the torso in the hierarchy, yet each has a body of its own
        // that is held by its joint.
        for (const Vector3& offset : offsets) {
            GameObject& limb = GameObject::Create("limb", &torso.GetTransform());
            limb.GetTransform().SetLocalPosition(offset);
            auto& body = limb.AddComponent<Rigidbody>();
            body.SetMass(0.3F);
            limb.AddComponent<SphereCollider>(0.2F);
            auto& joint = limb.AddComponent<CharacterJoint>();
            // Puts the anchor halfway back to the torso. The head sits at y = 0.8 and its anchor
            // at -0.4 in its own space, which is 0.4 above the torso's centre.
            joint.SetAnchor(offset * -0.5F);
            joint.SetConnectedBody(&torsoBody);
        }
        return torso;
    }

    // Lists bodies in hierarchy order, so two results can be compared only if their scenes were
    // built in the same order.
    static std::vector<Pose> Poses(Scene& s) {
        std::vector<Pose> out;
        for (GameObject* root : s.GetRootGameObjects()) {
            for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) {
                out.push_back({body->Position(), body->Rotation()});
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(PhysicsSceneTest, IdenticalWorldsStayBitIdentical) {
    Scene* scenes[] = {&engine.Scenes().CreateScene("one"), &engine.Scenes().CreateScene("two")};
    // Both scenes get the same objects in the same order with the same starting motion, so any
    // later difference comes from the simulation.
    for (Scene* s : scenes) {
        Playground(*s);
        Ragdoll(*s, {-2, 2, 0});
        Ragdoll(*s, {2, 3, 0}).GetComponent<Rigidbody>()->SetAngularVelocity({0, 0, 3});
        Ball(*s, {0, 1, 0}, 0.25F).GetComponent<Rigidbody>()->AddForce({9, 7, 0}, ForceMode::Impulse);
        Ball(*s, {1, 4, 0}, 0.25F).GetComponent<Rigidbody>()->AddForce({-14, 3, 0}, ForceMode::Impulse);
    }
    for (int i = 0; i < 200; ++i) {
        scenes[0]->Physics().Simulate(STEP);
        scenes[1]->Physics().Simulate(STEP);
        // Compares after every step and stops at the first difference, so the message names the
        // step where the worlds part.
        ASSERT_EQ(Poses(*scenes[0]), Poses(*scenes[1])) << "step " << i;
    }
    EXPECT_NE(Poses(*scenes[0]).front().Position, (Vector3{0, 1, 0}));
}

TEST_F(PhysicsSceneTest, PreviewWorldReproducesTheRealThrow) {
    engine.Scenes().SetActiveScene(scene);
    Playground(scene);
    Ragdoll(scene, {-3.5F, 1.5F, 0});
    GameObject& real = Ball({-1, 1.5F, 0}, 0.25F, "real");
    // Kept inactive during the steps below, so it still has its starting pose when it is thrown.
    real.SetActive(false);
    Step(20);
    // Baseline for showing that neither building the preview nor running it changes the main
    // world.
    const int bodies = world.BodyCount();
    const int colliders = world.ColliderCount();
    const auto mainBefore = Poses(scene);
    const std::int64_t mainSteps = world.StepCount();

    // As the preview does: a copy of the playground and of the (inactive) ball, moved into a private scene.
    Scene& preview = engine.Scenes().CreateScene("Simulation");
    // Built in the main scene and then moved, so its colliders must leave the main world again;
    // the counts below check that.
    GameObject& copy = Playground(scene);
    engine.Scenes().MoveGameObjectToScene(copy, preview);
    GameObject& ghost = Ball({-1, 1.5F, 0}, 0.25F, "copy");
    // Inactive while it changes scenes and active again afterwards, so it takes part only in the
    // preview world.
    ghost.SetActive(false);
    engine.Scenes().MoveGameObjectToScene(ghost, preview);
    ghost.SetActive(true);
    EXPECT_EQ(world.BodyCount(), bodies);
    EXPECT_EQ(world.ColliderCount(), colliders);

    const Vector3 force{7.5F, 8.0F, 0};
    // Sets the velocity directly, while the real ball gets the same vector as an impulse. An
    // impulse changes velocity by force divided by mass, so the match relies on the default mass
    // being 1.
    ghost.GetComponent<Rigidbody>()->SetVelocity(force);
    std::vector<Vector3> predicted;
    // 150 steps of 0.02 s are 3 s. At 7.5 units per second with nothing in the way, the ball would
    // get from x = -1 to 21.5, so ending below 5 takes a collision.
    for (int i = 0; i < 150; ++i) {
        preview.Physics().Simulate(STEP);
        predicted.push_back(ghost.GetTransform().Position());
    }
    // Running the preview must not move any body in the main scene or advance its step count.
    EXPECT_EQ(Poses(scene), mainBefore);
    EXPECT_EQ(world.StepCount(), mainSteps);

    real.SetActive(true);
    // Clears any motion left, so the impulse alone decides the starting velocity.
    real.GetComponent<Rigidbody>()->SetVelocity({});
    real.GetComponent<Rigidbody>()->AddForce(force, ForceMode::Impulse);
    for (int i = 0; i < 150; ++i) {
        Step(1);
        // Exact equality again: the ragdoll in the main scene must not touch the ball's path, and
        // the two worlds must compute the same values.
        ASSERT_EQ(real.GetTransform().Position(), predicted[static_cast<std::size_t>(i)]) << "step " << i;
    }
    // The flight bounced off something on the way.
    EXPECT_LT(predicted.back().x, 5.0F);
}

TEST_F(PhysicsSceneTest, MovedObjectSimulatesOnlyInItsNewWorld) {
    Floor();
    GameObject& ball = Ball({0, 0.25F, 0});
    GameObject& stay = Ball({3, 5, 0}, 0.25F, "stay");
    Step(5);
    Scene& other = engine.Scenes().CreateScene("other");
    engine.Scenes().MoveGameObjectToScene(ball, other);
    EXPECT_EQ(&ball.GetScene(), &other);
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->World(), &other.Physics());
    // Only the ball called "stay" is left, as the floor has no Rigidbody; the moved ball is
    // counted in the other world.
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(other.Physics().BodyCount(), 1);

    const Vector3 stayBefore = stay.GetTransform().Position();
    Step(20, &other.Physics());
    // No floor in the new world: the ball falls; the first world was not stepped.
    EXPECT_LT(ball.GetTransform().Position().y, -0.5F);
    EXPECT_EQ(stay.GetTransform().Position(), stayBefore);

    const Vector3 ballBefore = ball.GetTransform().Position();
    // The reverse check: stepping the first world moves the ball that stayed and leaves the moved
    // one where it is.
    Step(20);
    EXPECT_EQ(ball.GetTransform().Position(), ballBefore);
    EXPECT_LT(stay.GetTransform().Position().y, stayBefore.y);
}

TEST_F(PhysicsSceneTest, UnloadingASceneReleasesItsWorld) {
    Scene& other = engine.Scenes().CreateScene("other");
    Playground(other);
    Ragdoll(other, {0, 2, 0});
    other.Physics().Simulate(STEP);
    engine.Scenes().UnloadSceneAsync(other);
    // Unloading is asynchronous, so frames have to run before the scene disappears from the loaded
    // list.
    engine.RunFrames(2);
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 2U);  // the fixture's scene and the persistent one
}

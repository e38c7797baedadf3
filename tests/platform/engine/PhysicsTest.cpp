/*
 * Builds small scenes with the fixture's helpers, steps them by the fixed STEP and compares
 * transforms, velocities, ray hits and logged contacts with values worked out by hand. Most cases
 * act on the fixture's shared `scene` and its `world`; loops that need a clean world create a
 * scene per case and step it themselves. Bodies live in the z = 0 plane, and several checks hold
 * them to it exactly. The facade test changes gravity and a layer pair that later scenes inherit,
 * so it puts both back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"

using namespace Platform;
using namespace PhysicsTesting;

namespace {

class PhysicsTest : public PhysicsFixture {};

}  // namespace

// The velocity is updated before the position uses it, so the drop is a little more than the
// continuous g t^2 / 2: for 50 steps the factor is 50 * 51 / 2 = 1275 instead of 1250. An
// integrator that moved first would give 1225 and fail.
TEST_F(PhysicsTest, BallFallsUnderGravityByTheIntegratedAmount) {
    GameObject& ball = Ball({0, 10, 0});
    Step(50);
    // Semi-implicit Euler: after n steps the drop is g dt^2 n (n + 1) / 2.
    const float expected = 10.0F - 9.81F * STEP * STEP * 50 * 51 / 2;
    EXPECT_NEAR(ball.GetTransform().Position().y, expected, 1e-3F);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().y, -9.81F * STEP * 50, 1e-3F);

    // Without gravity the speed reached so far has to stay, so the next ten steps are uniform
    // motion: 9.81 * STEP * 50 as the speed, times STEP * 10 as the time.
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    const Vector3 before = ball.GetTransform().Position();
    Step(10);
    EXPECT_NEAR(ball.GetTransform().Position().y, before.y - 9.81F * STEP * 50 * STEP * 10, 1e-3F);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode Mode;
        float Mass;
        Vector3 Force;
        Vector3 Expected;  // after one step without gravity
    };
    // Impulse divides by the mass and ignores the step: {3, 4} on mass 2 gives {1.5, 2}.
    // VelocityChange ignores both. Force divides by the mass and scales with STEP, and
    // Acceleration scales with STEP alone, so 10 on mass 2 gives 5 * STEP and 10 * STEP.
    const Case cases[] = {
        {ForceMode::Impulse, 1.0F, {3, 4, 0}, {3, 4, 0}},
        {ForceMode::Impulse, 2.0F, {3, 4, 0}, {1.5F, 2, 0}},
        {ForceMode::VelocityChange, 2.0F, {3, 4, 0}, {3, 4, 0}},
        {ForceMode::Force, 2.0F, {10, 0, 0}, {10 / 2.0F * STEP, 0, 0}},
        {ForceMode::Acceleration, 2.0F, {10, 0, 0}, {10 * STEP, 0, 0}},
        // Out of the plane: z is dropped.
        {ForceMode::Impulse, 1.0F, {3, 4, 12}, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        GameObject& o = Ball({0, 0, 0});
        auto& body = *o.GetComponent<Rigidbody>();
        // Gravity would add its own share to y within the one step and hide what the force did.
        body.SetUseGravity(false);
        body.SetMass(c.Mass);
        body.AddForce(c.Force, c.Mode);
        Step(1);
        const Vector3 v = body.Velocity();
        EXPECT_NEAR(v.x, c.Expected.x, 1e-5F) << static_cast<int>(c.Mode);
        EXPECT_NEAR(v.y, c.Expected.y, 1e-5F) << static_cast<int>(c.Mode);
        EXPECT_EQ(v.z, 0.0F);
        // The next case puts its ball at the same point, and two active balls there would push
        // each other apart.
        o.SetActive(false);
    }
}

TEST_F(PhysicsTest, ImpulseVelocityIsExactForMassOne) {
    // The trajectory preview sets the velocity that the real throw reaches by an impulse.
    GameObject& thrown = Ball({0, 1, 0}, 0.25F, "thrown");
    GameObject& set = Ball({0, 1, 0}, 0.25F, "set");
    // Both balls start at the same place and fly the same path. Separate layers that do not
    // collide keep them from touching, which would change both flights.
    set.SetLayer(3);
    world.SetLayerCollision(0, 3, false);
    thrown.GetComponent<Rigidbody>()->AddForce({4.3F, 7.1F, 0}, ForceMode::Impulse);
    set.GetComponent<Rigidbody>()->SetVelocity({4.3F, 7.1F, 0});
    for (int i = 0; i < 30; ++i) {
        Step(1);
        // Compared without a tolerance: dividing the impulse by a mass of one changes no bit, so
        // both bodies integrate from equal velocities. A detour in AddForce that rounds would show
        // here.
        ASSERT_EQ(thrown.GetTransform().Position(), set.GetTransform().Position()) << i;
    }
}

TEST_F(PhysicsTest, BodiesStayInTheirPlaneAndTurnAboutZOnly) {
    // A tilted ramp would push a free body out of the plane and tip it over.
    GameObject& ramp = Box({0, 0, 0}, {4, 0.2F, 4}, "ramp");
    ramp.GetTransform().SetRotation(Quaternion::Euler(25, 10, 20));
    GameObject& block = scene.CreateGameObject("block");
    block.GetTransform().SetPosition({0.3F, 1.5F, 0});
    block.GetTransform().SetRotation(Quaternion::Euler(0, 0, 30));
    auto& body = block.AddComponent<Rigidbody>();
    block.AddComponent<BoxCollider>(Vector3{0.5F, 0.3F, 0.4F});
    // Torque on all three axes, of which only the z part may have an effect. The x and y rates are
    // checked after each step, so contact with the tilted ramp may not bring them in later either.
    body.AddTorque({5, 5, 5}, ForceMode::Impulse);
    for (int i = 0; i < 100; ++i) {
        Step(1);
        const Vector3 p = block.GetTransform().Position();
        const Quaternion q = block.GetTransform().Rotation();
        // Position z has to be exactly zero, while the quaternion parts get a small tolerance for
        // rounding.
        ASSERT_EQ(p.z, 0.0F) << i;
        ASSERT_NEAR(q.x, 0.0F, 1e-6F) << i;
        ASSERT_NEAR(q.y, 0.0F, 1e-6F) << i;
        ASSERT_EQ(body.AngularVelocity().x, 0.0F);
        ASSERT_EQ(body.AngularVelocity().y, 0.0F);
    }
}

TEST_F(PhysicsTest, SphereBouncesOnBoxByItsBounciness) {
    struct Case {
        float Bounciness;
        float MinRatio;
        float MaxRatio;
    };
    // Height ratio after one bounce is about bounciness squared.
    const Case cases[] = {{0.0F, -0.01F, 0.02F}, {0.5F, 0.18F, 0.32F}, {0.8F, 0.55F, 0.72F}};
    for (const Case& c : cases) {
        // A scene per case keeps the earlier floors and balls out of the way, and simulating only
        // this scene's world leaves the others still.
        Scene& s = engine.Scenes().CreateScene("bounce");
        // Centred at -0.5 with height 1, the floor has its top at y = 0. The ball of radius 0.25
        // starts at 2.25, so its lowest point falls exactly 2 units.
        GameObject& floor = Box(s, {0, -0.5F, 0}, {10, 1, 2}, "floor");
        GameObject& ball = Ball(s, {0, 2.25F, 0}, 0.25F);
        PhysicMaterial m;
        m.Bounciness = c.Bounciness;
        // Both colliders get the same material, so the outcome does not hang on which of the two
        // is asked.
        floor.GetComponent<BoxCollider>()->SetMaterial(m);
        ball.GetComponent<SphereCollider>()->SetMaterial(m);
        auto& body = *ball.GetComponent<Rigidbody>();
        // Down to the floor, then up to the apex.
        int i = 0;
        // The test is <= so that the loop starts at all, the ball being at rest at first. It ends
        // with the first upward velocity. A ball that never bounces uses up the 200 steps, and the
        // apex is then its resting height.
        for (; i < 200 && body.Velocity().y <= 0.0F; ++i) {
            s.Physics().Simulate(STEP);
        }
        float apex = ball.GetTransform().Position().y;
        // The counter runs on from the fall, so the rise ends at step 300 at the latest.
        for (; i < 300 && body.Velocity().y > 0.0F; ++i) {
            s.Physics().Simulate(STEP);
            apex = std::max(apex, ball.GetTransform().Position().y);
        }
        // Takes the radius off to get the height of the ball's lowest point and divides by the
        // drop of 2: an apex of 0.75 is a ratio of 0.25.
        const float ratio = (apex - 0.25F) / 2.0F;
        EXPECT_GE(ratio, c.MinRatio) << c.Bounciness;
        EXPECT_LE(ratio, c.MaxRatio) << c.Bounciness;
    }
}

TEST_F(PhysicsTest, FastBallDoesNotTunnelThroughThinWall) {
    for (const float speed : {20.0F, 40.0F, 80.0F}) {
        Scene& s = engine.Scenes().CreateScene("wall");
        // The wall is 0.02 thick, from x = 1.99 to 2.01. The ball covers speed * STEP in one step,
        // so a check for overlap only at the ends of steps could miss it.
        Box(s, {2.0F, 0, 0}, {0.02F, 3, 2}, "wall");
        GameObject& ball = Ball(s, {0, 0, 0}, 0.12F);
        auto& body = *ball.GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({speed, 0, 0});
        for (int i = 0; i < 40; ++i) {
            s.Physics().Simulate(STEP);
            // Checked after each step and not only at the end, so that a ball which crosses and
            // later comes back also fails. The limit is the wall's middle, compared with the
            // ball's centre.
            ASSERT_LT(ball.GetTransform().Position().x, 2.0F) << "speed " << speed << " step " << i;
        }
    }
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransform) {
    GameObject& shelf = Box({0, -0.5F, 0}, {2, 1, 2}, "shelf");
    GameObject& ball = Ball({0, 0.25F, 0});
    Step(20);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25F, 0.02F);

    // The shelf has no Rigidbody; moving its transform alone has to take the collider along, so
    // that the resting ball loses its support and falls.
    shelf.GetTransform().SetPosition({10, -0.5F, 0});
    Step(20);
    EXPECT_LT(ball.GetTransform().Position().y, -0.5F);
    RaycastHit hit;
    // The ray goes down where the shelf is now, and has to meet its top at y = 0 there.
    ASSERT_TRUE(world.Raycast({10, 5, 0}, Vector3::Down(), 10, ALL_LAYERS, &hit));
    EXPECT_EQ(hit.Collider, shelf.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.Point.y, 0.0F, 1e-4F);
}

TEST_F(PhysicsTest, CollidersFollowAnAncestorThatMovesBetweenQueries) {
    // Only the grandparent moves: neither the collider's own transform nor the body's is touched.
    GameObject& rig = scene.CreateGameObject("rig");
    GameObject& arm = GameObject::Create("arm", &rig.GetTransform());
    GameObject& shelf = Box({0, -0.5F, 0}, {2, 1, 2}, "shelf");
    shelf.GetTransform().SetParent(&arm.GetTransform());
    GameObject& carried = Ball({0, 3, 0});
    // Kinematic, so the step below does not let the ball fall away from its place above the shelf.
    carried.GetComponent<Rigidbody>()->SetIsKinematic(true);
    carried.GetTransform().SetParent(&arm.GetTransform());
    Step(1);
    RaycastHit hit;
    for (const float x : {0.0F, 10.0F, -4.0F}) {
        // No step follows the move, so the raycast itself has to bring the collider poses up to
        // date.
        rig.GetTransform().SetPosition({x, 0, 0});
        ASSERT_TRUE(world.Raycast({x, 5, 0}, Vector3::Down(), 10, ALL_LAYERS, &hit)) << x;
        EXPECT_EQ(hit.Collider, carried.GetComponent<SphereCollider>()) << x;
        // The ball hangs above the middle of the shelf and is hit first at x. At x + 0.9 the ray
        // passes the ball's 0.25 radius but is still inside the shelf's half width of 1.
        ASSERT_TRUE(world.Raycast({x + 0.9F, 5, 0}, Vector3::Down(), 10, ALL_LAYERS, &hit)) << x;
        EXPECT_EQ(hit.Collider, shelf.GetComponent<BoxCollider>()) << x;
        EXPECT_NEAR(hit.Point.y, 0.0F, 1e-4F);
        EXPECT_FALSE(world.Raycast({x + 20, 5, 0}, Vector3::Down(), 10, ALL_LAYERS, &hit)) << x;
    }
}

TEST_F(PhysicsTest, BodyReparentedUnderAnotherBodyIsWrittenAfterIt) {
    // The child was registered first, so only a fresh parents-first order writes it after its new parent;
    // written before, the parent's move would drag it off its own flight.
    GameObject& child = Ball({0, 10, 0}, 0.25F, "child");
    GameObject& parent = Ball({5, 10, 0}, 0.25F, "parent");
    // The control: it falls alone from the same height, and the 5 units between the balls rule out
    // contact. Child and parent have to match its drop, since being parented must not add the
    // parent's fall to the child's.
    GameObject& free = Ball({-5, 10, 0}, 0.25F, "free");
    Step(5);
    // Done after five steps, so the bodies have already been stepped in the order that held before
    // the new parent.
    child.GetTransform().SetParent(&parent.GetTransform());
    Step(20);
    EXPECT_NEAR(child.GetTransform().Position().y, free.GetTransform().Position().y, 1e-4F);
    // The transform and the body have to agree; a child dragged by its parent would show the two
    // apart.
    EXPECT_NEAR(child.GetTransform().Position().y, child.GetComponent<Rigidbody>()->Position().y, 1e-5F);
    EXPECT_NEAR(parent.GetTransform().Position().y, free.GetTransform().Position().y, 1e-4F);
}

TEST_F(PhysicsTest, RaycastHonoursLayerMaskDistanceAndTriggers) {
    GameObject& near = Box({2, 0, 0}, {0.5F, 1, 1}, "near");
    near.SetLayer(8);
    Box({5, 0, 0}, {0.5F, 1, 1}, "far");
    GameObject& trigger = Box({1, 0, 0}, {0.5F, 1, 1}, "trigger");
    trigger.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& ball = Ball({7, 0, 0});
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    ball.SetLayer(9);

    struct Case {
        std::uint32_t Mask;
        float MaxDistance;
        const char* Expected;  // nullptr: no hit
        float Distance;
    };
    // Distances run to the near face: 2 - 0.25 = 1.75, 5 - 0.25 = 4.75, and 7 less the ball's
    // radius 0.25 = 6.75. Clearing bit 8 lets the ray pass "near", mask 0 hits nothing, and a
    // limit of 1.5 ends short of 1.75. The trigger, whose face is at 0.75, is passed over in each
    // row.
    const Case cases[] = {
        {ALL_LAYERS, 100, "near", 1.75F}, {ALL_LAYERS & ~(1U << 8), 100, "far", 4.75F},
        {1U << 9, 100, "ball", 6.75F},    {0, 100, nullptr, 0},
        {ALL_LAYERS, 1.5F, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 3 on purpose: the limit and the reported distance are in world
        // units, not multiples of the vector.
        const bool found = world.Raycast({0, 0, 0}, {3, 0, 0}, c.MaxDistance, c.Mask, &hit);
        if (c.Expected == nullptr) {
            EXPECT_FALSE(found) << c.Mask;
            continue;
        }
        ASSERT_TRUE(found) << c.Expected;
        EXPECT_EQ(hit.Collider->Owner().Name(), c.Expected);
        EXPECT_NEAR(hit.Distance, c.Distance, 1e-4F);
        EXPECT_NEAR(hit.Normal.x, -1.0F, 1e-4F);
        // The boxes carry no body, so the expected pointer is null for them and real only for the
        // ball.
        EXPECT_EQ(hit.Rigidbody, hit.Collider->Owner().GetComponent<Rigidbody>());
    }
    RaycastHit hit;
    // The last argument lets the ray hit triggers, which makes the nearest collider the trigger.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, ALL_LAYERS, &hit, true));
    EXPECT_EQ(hit.Collider->Owner().Name(), "trigger");
    // A ray that starts inside a collider passes out of it.
    ASSERT_TRUE(world.Raycast({2, 0, 0}, {1, 0, 0}, 100, ALL_LAYERS, &hit));
    EXPECT_EQ(hit.Collider->Owner().Name(), "far");
}

TEST_F(PhysicsTest, PhysicsFacadeUsesTheActiveSceneAndDefaults) {
    engine.Scenes().SetActiveScene(scene);
    Box({0, -1, 0}, {2, 1, 2}, "ground");
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down()));

    // SetGravity reaches both the active world and the default that new scenes start with. The
    // default outlives this test, so it is kept here and set back below.
    const Vector3 original = PhysicsWorld::DefaultGravity();
    Physics::SetGravity({0, -2, 0});
    EXPECT_EQ(world.Gravity(), (Vector3{0, -2, 0}));
    EXPECT_EQ(engine.Scenes().CreateScene("later").Physics().Gravity(), (Vector3{0, -2, 0}));
    Physics::SetGravity(original);

    Physics::IgnoreLayerCollision(4, 5);
    // Asked in the other order than it was set: a layer pair has no direction. A scene created
    // afterwards inherits the setting too, until it is undone below.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 4));
    EXPECT_FALSE(world.LayersCollide(4, 5));
    EXPECT_FALSE(engine.Scenes().CreateScene("later2").Physics().LayersCollide(5, 4));
    Physics::IgnoreLayerCollision(4, 5, false);
    EXPECT_TRUE(world.LayersCollide(4, 5));

    Physics::SetAutoSimulation(false);
    EXPECT_FALSE(engine.AutoSimulation());
    // Layers run from 0 to 31; 32 is the first index refused.
    EXPECT_THROW(world.SetLayerCollision(32, 0, false), std::out_of_range);
}

TEST_F(PhysicsTest, ColliderOnChildIsPartOfItsBody) {
    Floor();
    GameObject& root = scene.CreateGameObject("root");
    root.GetTransform().SetPosition({0, 2, 0});
    auto& body = root.AddComponent<Rigidbody>();
    GameObject& foot = GameObject::Create("foot", &root.GetTransform());
    foot.GetTransform().SetLocalPosition({0, -1, 0});
    // The sphere sits on the child, which has no body of its own, so it has to attach to the
    // nearest one above it.
    auto& footCollider = foot.AddComponent<SphereCollider>(0.25F);
    auto& rootLog = root.AddComponent<ContactLog>();
    auto& footLog = foot.AddComponent<ContactLog>();

    EXPECT_EQ(footCollider.AttachedRigidbody(), &body);
    Step(80);
    // The body rests on its child's sphere.
    EXPECT_NEAR(root.GetTransform().Position().y, 1.25F, 0.03F);
    EXPECT_EQ(world.BodyCount(), 1);
    ASSERT_FALSE(rootLog.Events.empty());
    // One contact is told to both objects: the one that holds the body and the one that holds the
    // collider.
    EXPECT_EQ(rootLog.Events.front(), "CollisionEnter:floor");
    EXPECT_EQ(footLog.Events.front(), "CollisionEnter:floor");
}

TEST_F(PhysicsTest, LossyScaleSizesTheShape) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& box = GameObject::Create("box", &parent.GetTransform());
    box.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 5, 0}, Vector3::Down(), 10, ALL_LAYERS, &hit));
    EXPECT_NEAR(hit.Point.y, 1.0F, 1e-4F);

    // Rescaling the parent after a query has to resize the child's shape with no step between:
    // half of 1 * 2 is 1.0, half of 1 * 3 is 1.5.
    parent.GetTransform().SetLocalScale({3, 3, 3});
    ASSERT_TRUE(world.Raycast({0, 5, 0}, Vector3::Down(), 10, ALL_LAYERS, &hit));
    EXPECT_NEAR(hit.Point.y, 1.5F, 1e-4F);
}

TEST_F(PhysicsTest, KinematicBodyFollowsGameCodeAndPushes) {
    Floor();
    GameObject& pusher = Box({-2, 0.5F, 0}, {0.5F, 1, 1}, "pusher");
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    GameObject& ball = Ball({0, 0.25F, 0});
    Step(5);
    for (int i = 0; i < 50; ++i) {
        // Each step asks for 0.05 more, so 50 steps carry the pusher 2.5 units, from -2 to 0.5.
        kinematic.MovePosition(kinematic.Position() + Vector3{0.05F, 0, 0});
        Step(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.5F, 1e-4F);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5F, 1e-6F);  // gravity does not move it
    // The pusher's front face ends at 0.75, so a ball pushed ahead of it is at about 1.0 or more.
    // The loose bound only has to tell that from a ball left near 0.
    EXPECT_GT(ball.GetTransform().Position().x, 0.6F);
}

TEST_F(PhysicsTest, InactiveBodyKeepsVelocityAndLeavesTheWorld) {
    GameObject& ball = Ball({0, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 2, 0});
    ball.SetActive(false);
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.ColliderCount(), 0);
    EXPECT_EQ(body.Velocity(), (Vector3{1, 2, 0}));
    body.AddForce({100, 0, 0}, ForceMode::Impulse);  // ignored while inactive
    // Moved while out of the world: on return the body has to start from this place with the
    // velocity it had. Had the impulse counted, x would have moved 101 * STEP instead of STEP.
    ball.GetTransform().SetPosition({5, 5, 0});
    ball.SetActive(true);
    Step(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 5 + 1 * STEP, 1e-5F);
    EXPECT_NEAR(ball.GetTransform().Position().y, 5 + 2 * STEP, 1e-5F);
}

TEST_F(PhysicsTest, TeleportThroughTransformKeepsVelocity) {
    GameObject& ball = Ball({0, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Step(1);
    // Setting the transform moves the body without touching its velocity, so the next step adds 1
    // * STEP to the new x and leaves y at exactly 4.
    ball.GetTransform().SetPosition({-3, 4, 0});
    Step(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, -3 + STEP, 1e-5F);
    EXPECT_EQ(ball.GetTransform().Position().y, 4.0F);
    // Setting the body's position shows in the transform at once, without a step.
    body.SetPosition({7, 7, 0});
    EXPECT_EQ(body.Position(), (Vector3{7, 7, 0}));
    EXPECT_EQ(ball.GetTransform().Position(), (Vector3{7, 7, 0}));
}

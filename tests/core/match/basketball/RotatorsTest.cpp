/*
 * These tests drive the parts that turn a player's aim into visible poses (the ball marker, the
 * eye and the throwing arm), and the balancer that holds a standing unit still. The rotators are
 * called directly with aiming events, and their transforms are then compared with rotations worked
 * out by hand. Where a pose depends on time, the engine runs a counted number of frames between
 * calls, so the order of event, frames and check matters. The balancer tests instead log a body's
 * sideways speed at each physics step and read the log afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/basketball/PlayerUnitBallRotator.h"
#include "core/match/basketball/PlayerUnitEyeRotator.h"
#include "core/match/basketball/PlayerUnitHandRotator.h"
#include "core/match/basketball/Unit.h"
#include "core/match/basketball/UnitBalancer.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterJoint.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rigidbody.h"

using namespace Platform;
using Swishfall::Core::Basketball::PlayerUnitBallRotator;
using Swishfall::Core::Basketball::PlayerUnitEyeRotator;
using Swishfall::Core::Basketball::PlayerUnitHandRotator;
using Swishfall::Core::Basketball::UnitBalancer;

namespace {

// The tolerance is an angle in degrees: 0.01 suits poses that are set directly, while the spin
// test passes 0.5 because it samples a turn in progress.
void ExpectRotation(Quaternion actual, Quaternion expected, float degrees = 0.01F) {
    EXPECT_LT(Quaternion::Angle(actual, expected), degrees);
}

TEST(BallRotatorTest, TheMarkerCirclesItsPivotMirroredInY) {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("rotator");
    GameObject& holder = scene.CreateGameObject("holder");
    GameObject& marker = GameObject::Create("marker", &holder.GetTransform());
    auto& rotator = holder.AddComponent<PlayerUnitBallRotator>(marker.GetTransform(), 0.5F);
    struct Case {
        Vector2 Direction;
        Vector3 Local;
    };
    const float s = std::sqrt(0.5F) * 0.5F;
    // Directions are normalised, scaled by the radius 0.5 and mirrored in y. So (-3, 3) becomes
    // (-0.707, 0.707) and lands at about (-0.354, -0.354), which is s on both axes. A zero
    // direction has no length to divide by, and must still give a finite place on the circle, the
    // same one as (1, 0).
    const Case cases[] = {
        {{0, 1}, {0, -0.5F, 0}}, {{1, 0}, {0.5F, 0, 0}},  {{0, 0}, {0.5F, 0, 0}},
        {{-3, 3}, {-s, -s, 0}},  {{0, -2}, {0, 0.5F, 0}},
    };
    for (const Case& c : cases) {
        rotator.OnAimingDirectionChanged(c.Direction);
        const Vector3 local = marker.GetTransform().LocalPosition();
        EXPECT_NEAR(local.x, c.Local.x, 1e-6F) << c.Direction.x << "," << c.Direction.y;
        EXPECT_NEAR(local.y, c.Local.y, 1e-6F) << c.Direction.x << "," << c.Direction.y;
        EXPECT_EQ(local.z, 0.0F);
    }
    // Ending the aim only recentres the marker. The throw is what hides it, and the next aim has
    // to show it again.
    rotator.OnAimingEnd();
    EXPECT_EQ(marker.GetTransform().LocalPosition(), Vector3::Zero());
    rotator.OnThrowBall();
    EXPECT_FALSE(marker.ActiveSelf());
    rotator.OnAimingBegin();
    EXPECT_TRUE(marker.ActiveSelf());
}

// A head, tilted, with one eye whose pivot and model sit under it.
class EyeRotatorTest : public testing::Test {
protected:
    EyeRotatorTest() {
        head.GetTransform().SetRotation(Quaternion::Euler(0, 0, 30));
        // Shifted off the pivot on purpose, so that the later check for a zero local position
        // proves that ending the aim puts the model back.
        model.GetTransform().SetLocalPosition({0.1F, 0, 0});
    }

    // Members are initialised in this order, and each one needs those above it: the holder hangs
    // under the head, the model under the holder, and the eye takes the transforms of all three.
    // The constructor's body tilts the head only after the eye exists.
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("eye");
    GameObject& head = scene.CreateGameObject("head");
    GameObject& holder = GameObject::Create("holder", &head.GetTransform());
    GameObject& model = GameObject::Create("model", &holder.GetTransform());
    PlayerUnitEyeRotator& eye = holder.AddComponent<PlayerUnitEyeRotator>(
        head.GetTransform(), holder.GetTransform(), model.GetTransform(), 20.0F);
};

// The expected z is the aim's angle, minus 90, plus the head's 30. Aiming along (1, 0) is 0
// degrees and gives -60; (-1, 1) is 135 degrees and gives 75. The model takes the 20 degrees
// handed to the component as its own tilt about x.
TEST_F(EyeRotatorTest, ThePivotTurnsByTheAimLessAQuarterPlusTheHeadsTilt) {
    eye.OnAimingDirectionChanged({1, 0});
    ExpectRotation(holder.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 0 - 90 + 30));
    ExpectRotation(model.GetTransform().LocalRotation(), Quaternion::Euler(20, 0, 0));
    eye.OnAimingDirectionChanged({-1, 1});
    ExpectRotation(holder.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 135 - 90 + 30));
    eye.OnAimingEnd();
    EXPECT_EQ(holder.GetTransform().LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(model.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(model.GetTransform().LocalRotation(), Quaternion::Identity());
}

// One turn takes 0.6 s, so two take 1.2 s. The restart comes at 0.3 s; 54 frames later the second
// spin is 0.9 s old and has made one and a half turns, 540 degrees. By then the first spin would
// have reached its 1.2 s, so an end left over from it would show here as a stopped spin.
TEST_F(EyeRotatorTest, TheConfusionSpinRunsTwoTurnsAndASecondOneRestartsIt) {
    std::vector<float> angles;
    eye.PlayConfusionAnimation();
    engine.RunFrames(18);  // 0.3 s: a half turn
    ExpectRotation(holder.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 180 - 90 + 30), 0.5F);
    eye.PlayConfusionAnimation();
    engine.RunFrames(54);  // 1.2 s after the first start, 0.9 s after the second
    EXPECT_TRUE(eye.IsSpinning()) << "the first spin's end never comes";
    ExpectRotation(holder.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 540 - 90 + 30), 0.5F);
    // Together with the 54 frames this makes 73, just past the 72 that two turns last.
    engine.RunFrames(19);
    EXPECT_FALSE(eye.IsSpinning());
    EXPECT_EQ(holder.GetTransform().LocalRotation(), Quaternion::Identity())
        << "rested when both turns are done";
}

TEST_F(EyeRotatorTest, DisposeDropsTheSpinWithoutRestingTheEye) {
    eye.PlayConfusionAnimation();
    // At 600 degrees a second ten frames give about 100, which is 40 after the -90 and +30
    // offsets. Six frames would give 60 and land on the identity, making a dropped spin look like
    // a rested eye.
    engine.RunFrames(10);
    eye.Dispose();
    const Quaternion mid = holder.GetTransform().LocalRotation();
    engine.RunFrames(120);
    EXPECT_EQ(holder.GetTransform().LocalRotation(), mid);
    EXPECT_NE(mid, Quaternion::Identity());
}

// The duel player's arm.
class HandRotatorTest : public SwishfallTests::MatchFixture {
protected:
    HandRotatorTest() {
        StartStepping();
        Ledge({0, 0}, {40, 1});
        duel = BuildDuel();
        unit = duel.Player.Unit;
        arm = unit->Owner().GetComponentInChildren<PlayerUnitHandRotator>();
        armBody = arm->Owner().GetComponent<Rigidbody>();
        joint = arm->Owner().GetComponent<CharacterJoint>();
    }

    // Rebuilds the expected arm pose from the scene data: base rotation, then the additive one,
    // then the aim. The aim's x turns about the x axis and its y about the z axis, each scaled by
    // BallRotationAngle. The order of the products matters, as rotations do not commute.
    Quaternion Aimed(Vector2 d) const {
        const auto& u = SwishfallTests::SceneData().Duel.Unit;
        return Quaternion::Euler(u.ArmBaseRotation) * Quaternion::Euler(u.ArmAdditiveRotation) *
               Quaternion::Euler(u.BallRotationAngle * d.x, 0, u.BallRotationAngle * d.y);
    }

    Swishfall::Core::Scenes::DuelScene duel;
    Swishfall::Core::Basketball::Unit* unit = nullptr;
    PlayerUnitHandRotator* arm = nullptr;
    Rigidbody* armBody = nullptr;
    CharacterJoint* joint = nullptr;
};

TEST_F(HandRotatorTest, AimingDetachesTheArmAndPosesItFromTheAimAtTheEndOfEveryFrame) {
    // The direction is given before aiming begins, and the begin call must pose the arm from it at
    // once, without waiting for a frame.
    arm->OnAimingDirectionChanged({0.6F, 0.8F});
    arm->OnAimingBegin();
    EXPECT_TRUE(armBody->IsKinematic());
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
    ExpectRotation(arm->GetTransform().LocalRotation(), Aimed({0.6F, 0.8F}));
    arm->OnAimingDirectionChanged({-1, 0});
    // The new direction is applied by the frame's task.
    ExpectRotation(arm->GetTransform().LocalRotation(), Aimed({0.6F, 0.8F}));
    engine.RunFrames(1);
    ExpectRotation(arm->GetTransform().LocalRotation(), Aimed({-1, 0}));

    arm->OnAimingEnd();
    EXPECT_FALSE(armBody->IsKinematic());
    EXPECT_EQ(joint->ConnectedBody(), &unit->RootRigidbody());
    ExpectRotation(arm->GetTransform().LocalRotation(),
                   Quaternion::Euler(SwishfallTests::SceneData().Duel.Unit.ArmBaseRotation));
    EXPECT_EQ(armBody->Velocity(), Vector3::Zero());
    arm->OnAimingDirectionChanged({0, 1});
    engine.RunFrames(3);
    EXPECT_GT(Quaternion::Angle(arm->GetTransform().LocalRotation(), Aimed({0, 1})), 5.0F)
        << "out of the aiming pose the aim no longer poses the arm";
    const Vector3 local = arm->GetTransform().LocalPosition();
    EXPECT_LT(Vector3::Distance(local, arm->DefaultLocalPosition()), 1e-3F) << "it never leaves the shoulder";
}

// A bare ragdoll root sliding slowly on a frictionless floor, with its balancer.
class BalancerTest : public SwishfallTests::MatchFixture {
protected:
    BalancerTest() {
        StartStepping();
        // Not wider: the platform's ray test loses precision on much larger boxes.
        GameObject& floor = Ledge({0, 0}, {12, 1});
        // Without friction the floor cannot slow the body, so a speed of zero in the log can be
        // put down to the balancer.
        floor.GetComponent<BoxCollider>()->SetMaterial({0.0F, 0.0F, 0.0F});
        root.GetTransform().SetPosition({0, 0.1F, 0});
        body.SetMass(3);
        body.SetFreezeRotation(true);
        GameObject& shape = GameObject::Create("shape", &root.GetTransform());
        shape.GetTransform().SetLocalPosition({0, 0.4F, 0});
        auto& capsule = shape.AddComponent<CapsuleCollider>(0.3F, 1.0F);
        capsule.SetMaterial({0.0F, 0.0F, 0.0F});
        probe.SetCenter({0, 0.4F, 0});
        // The probe serves as a measure, not as a body part. Left enabled, its lower bottom would
        // meet the floor before the shape's does.
        probe.SetEnabled(false);
        balancer = std::make_unique<UnitBalancer>(root.GetTransform(), runner);
        // The speed is logged before the push of 0.2 is renewed, so each entry tells what became
        // of the previous push. An entry of zero means that something stopped the body in between.
        runner.OnFixedUpdate([this] {
            steps.push_back({Time::FixedElapsed(), body.Velocity().x});
            body.SetVelocity({0.2F, body.Velocity().y, 0});
        });
    }

    struct Step {
        double Time;
        float Speed;
    };

    GameObject& root = scene.CreateGameObject("root");
    Rigidbody& body = root.AddComponent<Rigidbody>();
    // The root sits 0.1 above the shape's bottom; the probe reaches 0.1 further down.
    CapsuleCollider& probe = root.AddComponent<CapsuleCollider>(0.3F, 1.2F);
    std::unique_ptr<UnitBalancer> balancer;
    std::vector<Step> steps;
};

// The balancing time is a point on the physics clock, not a delay: switched on at 10 s, it reads
// 11. The log must then change from moving to still exactly between the last step before 11 and
// the first one at or after it.
TEST_F(BalancerTest, BalancingStartsAtTheFirstPhysicsStepASecondAfterItIsSwitchedOn) {
    RunSeconds(10.0F);
    balancer->StartBalancing();
    EXPECT_NEAR(balancer->BalancingTime(), 11.0, 1e-6);
    steps.clear();
    RunSeconds(2.0F);
    std::size_t first = 0;
    while (first < steps.size() && steps[first].Speed != 0.0F) {
        ++first;
    }
    ASSERT_LT(first, steps.size()) << "it balanced";
    ASSERT_GT(first, 0U);
    EXPECT_GE(steps[first].Time + 1e-9, 11.0);
    EXPECT_LT(steps[first - 1].Time, 11.0 - 1e-9);
    for (std::size_t i = first; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].Speed, 0.0F) << "held still at every step from then on";
    }
}

TEST_F(BalancerTest, StoppedItNeverBalancesAndInTheAirItLeavesTheBodyAlone) {
    balancer->StartBalancing();
    balancer->StopBalancing();
    RunSeconds(5.0F);
    // Entry 0 is skipped because it was logged before the first push, when the body was still at
    // rest.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_NE(steps[i].Speed, 0.0F) << "step " << i;
    }
    root.GetTransform().SetPosition({0, 5, 0});
    // With gravity off the body stays at height 5 for the whole 3 s, well past the one second
    // wait.
    body.SetUseGravity(false);
    body.SetVelocity({0.2F, 0, 0});
    balancer->StartBalancing();
    RunSeconds(3.0F);
    EXPECT_NEAR(body.Velocity().x, 0.2F, 1e-5F) << "the probe finds no ground";
}

TEST_F(BalancerTest, DisposeStopsItsPhysicsStepTask) {
    balancer->StartBalancing();
    balancer->Dispose();
    RunSeconds(2.0F);
    EXPECT_NE(steps.back().Speed, 0.0F);
    // A second Dispose has to be harmless.
    balancer->Dispose();
}

}  // namespace

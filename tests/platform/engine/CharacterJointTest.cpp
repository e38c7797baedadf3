/*
 * Checks that a CharacterJoint keeps an arm attached to a torso, or to a fixed world point when it
 * has no connected body. SetUp builds the pair, the tests disturb or rejoin it, and Step advances
 * the physics. Gap then measures how far the two joint ends have drifted apart, and RelativeAngle
 * how far the arm has turned. Poses are set before the bodies are joined, because the connected
 * anchor is expected to match the pose at that time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/engine/CharacterJoint.h"

using namespace Platform;
using namespace PhysicsTesting;

namespace {

// A torso with an arm hanging off its right shoulder, the arm joined to the torso.
class CharacterJointTest : public PhysicsFixture {
protected:
    void SetUp() override {
        torso = &scene.CreateGameObject("torso");
        torso->GetTransform().SetPosition({0, 3, 0});
        torsoBody = &torso->AddComponent<Rigidbody>();
        torso->AddComponent<CapsuleCollider>(0.3F, 1.2F);
        arm = &GameObject::Create("arm", &torso->GetTransform());
        arm->GetTransform().SetLocalPosition({0.8F, 0.3F, 0});
        armBody = &arm->AddComponent<Rigidbody>();
        armBody->SetMass(0.3F);
        arm->AddComponent<CapsuleCollider>(0.1F, 0.8F, 0);
        joint = &arm->AddComponent<CharacterJoint>();
        // The anchor is in the arm's own space: 0.8 - 0.45 puts the shoulder at (0.35, 0.3, 0) in
        // the torso's space.
        joint->SetAnchor({-0.45F, 0, 0});
        joint->SetConnectedBody(torsoBody);
    }

    // Distance between the two ends of the joint.
    float Gap() const {
        // Both ends are compared in world space. The connected anchor is local to the connected
        // body, but already a world point when there is none.
        const Vector3 own = arm->GetTransform().TransformPoint(joint->Anchor());
        const Vector3 other =
            joint->ConnectedBody() != nullptr
                ? joint->ConnectedBody()->GetTransform().TransformPoint(joint->ConnectedAnchor())
                : joint->ConnectedAnchor();
        return Vector3::Distance(own, other);
    }

    // The arm's turn about z relative to the torso, in degrees within (-180, 180].
    float RelativeAngle() const {
        // Taking out the torso's rotation first leaves the arm's turn as the torso sees it, even
        // while both tumble.
        const Quaternion relative =
            torso->GetTransform().Rotation().Inverse() * arm->GetTransform().Rotation();
        // For a turn about z, z and w are the sine and cosine of half the angle. At -10 degrees
        // they are about -0.087 and 0.996, so atan2 gives -5 and doubling restores -10.
        return 2.0F * std::atan2(relative.z, relative.w) * Mathf::RAD2DEG;
    }

    GameObject* torso = nullptr;
    Rigidbody* torsoBody = nullptr;
    GameObject* arm = nullptr;
    Rigidbody* armBody = nullptr;
    CharacterJoint* joint = nullptr;
};

}  // namespace

TEST_F(CharacterJointTest, ArmStaysAttachedWhileTheRagdollTumbles) {
    Floor();
    torsoBody->SetVelocity({3, 2, 0});
    torsoBody->SetAngularVelocity({0, 0, 4});
    float worst = 0.0F;
    for (int i = 0; i < 150; ++i) {
        Step(1);
        // Keeping the worst gap catches a joint that comes apart briefly and closes again before
        // the last step.
        worst = std::max(worst, Gap());
    }
    EXPECT_TRUE(joint->IsFormed());
    EXPECT_EQ(world.JointCount(), 1);
    EXPECT_LT(worst, 0.05F);
    EXPECT_NEAR(Vector3::Distance(torso->GetTransform().Position(), arm->GetTransform().Position()),
                std::sqrt(0.8F * 0.8F + 0.3F * 0.3F), 0.05F);
}

TEST_F(CharacterJointTest, TwistLimitsHoldTheArmRelativeToTheBody) {
    struct Case {
        float Low;
        float High;
        float Expected;  // the arm hangs down: it turns clockwise until the low limit stops it
    };
    // The limits are lopsided in opposite ways, so swapping low and high or using one size for
    // both would miss an expected angle.
    const Case cases[] = {{-10, 60, -10}, {-45, 10, -45}};
    for (const Case& c : cases) {
        // A kinematic torso stays put, so gravity turns only the arm.
        torsoBody->SetIsKinematic(true);
        arm->GetTransform().SetLocalPosition({0.8F, 0.3F, 0});
        // Pose and velocities are reset so that the second case does not start from where the
        // first one stopped.
        arm->GetTransform().SetLocalRotation(Quaternion::Identity());
        armBody->SetVelocity({});
        armBody->SetAngularVelocity({});
        joint->SetTwistLimits(c.Low, c.High);
        Step(100);
        EXPECT_NEAR(RelativeAngle(), c.Expected, 3.0F) << c.Low << ".." << c.High;
        EXPECT_LT(Gap(), 0.02F);
    }
}

TEST_F(CharacterJointTest, ClearingTheConnectedBodyPinsTheArmToTheWorld) {
    Step(1);
    // Taken before the body is cleared, as the world point where the arm must stay pinned.
    const Vector3 shoulder = arm->GetTransform().TransformPoint(joint->Anchor());
    joint->SetConnectedBody(nullptr);
    Step(60);
    EXPECT_TRUE(joint->IsFormed());
    EXPECT_LT(Vector3::Distance(arm->GetTransform().TransformPoint(joint->Anchor()), shoulder), 0.02F);
    EXPECT_LT(torso->GetTransform().Position().y, 1.0F);  // the torso fell away

    // Aiming: the arm is detached and driven by game code, then joined again.
    armBody->SetIsKinematic(true);
    Step(1);
    EXPECT_FALSE(joint->IsFormed());
    torso->GetTransform().SetPositionAndRotation({0, 3, 0}, Quaternion::Identity());
    torsoBody->SetIsKinematic(true);
    arm->GetTransform().SetLocalPosition({0.8F, 0.3F, 0});
    arm->GetTransform().SetLocalRotation(Quaternion::Identity());
    // Joined only after both poses are restored, which is why the connected anchor checked below
    // comes back as (0.35, 0.3, 0).
    joint->SetConnectedBody(torsoBody);
    armBody->SetIsKinematic(false);
    armBody->SetVelocity({});
    Step(30);
    EXPECT_TRUE(joint->IsFormed());
    EXPECT_LT(Gap(), 0.02F);
    EXPECT_NEAR(Vector3::Distance(joint->ConnectedAnchor(), {0.35F, 0.3F, 0}), 0.0F, 1e-4F);
}

TEST_F(CharacterJointTest, DestroyedConnectedBodyIsForgotten) {
    Step(1);
    GameObject& other = Ball({5, 5, 0});
    joint->SetConnectedBody(other.GetComponent<Rigidbody>());
    Step(1);
    // The joint still refers to this ball's body. After the frame it must read null, or the next
    // step would work with a destroyed body.
    GameObject::Destroy(other);
    engine.RunFrames(1);
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
    Step(1);
    EXPECT_TRUE(joint->IsFormed());  // anchored to the world now
}

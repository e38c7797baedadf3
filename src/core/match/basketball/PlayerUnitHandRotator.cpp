/*
 * Hands the arm over between the physics joint and a routine that poses it from the latest aim.
 * The aim is merely stored when it changes, and the routine reads it at its next pass. Beginning
 * and ending an aim both stop the old routine first.
 */
#include "core/match/basketball/PlayerUnitHandRotator.h"

#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Basketball {

using Platform::Quaternion;

void PlayerUnitHandRotator::Awake() {
    _defaultLocalPosition = GetTransform().LocalPosition();
}

void PlayerUnitHandRotator::FixedUpdate() {
    GetTransform().SetLocalPosition(_defaultLocalPosition);
}

void PlayerUnitHandRotator::OnAimingBegin() {
    _joint.SetConnectedBody(nullptr);
    _rigidbody.SetIsKinematic(true);
    GetTransform().SetLocalPosition(_defaultLocalPosition);
    // A repeated begin would otherwise leave two endless loops posing the arm.
    StopAllCoroutines();
    StartCoroutine(FollowAim());
}

void PlayerUnitHandRotator::OnAimingEnd() {
    // The loop never ends by itself and would overwrite the base rotation set below.
    StopAllCoroutines();
    _joint.SetConnectedBody(&_rootRigidbody);
    _rigidbody.SetIsKinematic(false);
    Platform::Transform& arm = GetTransform();
    arm.SetLocalPosition(_defaultLocalPosition);
    arm.SetLocalRotation(Quaternion::Euler(_baseRotation));
    _rigidbody.SetAngularVelocity(Platform::Vector3::Zero());
    _rigidbody.SetVelocity(Platform::Vector3::Zero());
}

void PlayerUnitHandRotator::ApplyAimRotation() {
    // An angle of 30 and an aim of (0.5, -1) swing the arm 15 degrees about x and -30 about z.
    const Quaternion swing = Quaternion::Euler(_ballRotationAngle * _aimingDirection.x, 0.0F,
                                               _ballRotationAngle * _aimingDirection.y);
    GetTransform().SetLocalRotation(Quaternion::Euler(_baseRotation) * Quaternion::Euler(_additiveRotation) *
                                    swing);
}

Platform::Routine PlayerUnitHandRotator::FollowAim() {
    ApplyAimRotation();
    for (;;) {
        co_await Platform::WaitForEndOfFrame{};
        ApplyAimRotation();
    }
}

}  // namespace Swishfall::Core::Basketball

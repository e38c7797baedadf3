#pragma once

#include "core/match/basketball/PlayerUnitRotatorBase.h"
#include "platform/engine/Routine.h"

namespace Platform {
class CharacterJoint;
class Rigidbody;
}  // namespace Platform

namespace Swishfall::Core::Basketball {

// The throwing arm. While aiming it comes off its joint, turns kinematic and is posed from the aim every
// frame; otherwise it hangs from the shoulder on its joint. Either way it never drifts off the shoulder.
class PlayerUnitHandRotator final : public PlayerUnitRotatorBase {
public:
    // The arm's body sits on this component's object; the joint joins it to the unit's root body.
    PlayerUnitHandRotator(Platform::Rigidbody& rigidbody, Platform::Rigidbody& rootRigidbody,
                          Platform::CharacterJoint& joint, Platform::Vector3 baseRotation,
                          Platform::Vector3 additiveRotation, float ballRotationAngle)
        : _rigidbody(rigidbody),
          _rootRigidbody(rootRigidbody),
          _joint(joint),
          _baseRotation(baseRotation),
          _additiveRotation(additiveRotation),
          _ballRotationAngle(ballRotationAngle) {}

    void OnAimingDirectionChanged(Platform::Vector2 direction) override { _aimingDirection = direction; }
    void OnAimingBegin() override;
    void OnAimingEnd() override;

    Platform::Vector2 AimingDirection() const { return _aimingDirection; }
    Platform::Vector3 DefaultLocalPosition() const { return _defaultLocalPosition; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void ApplyAimRotation();
    Platform::Routine FollowAim();

    Platform::Rigidbody& _rigidbody;
    Platform::Rigidbody& _rootRigidbody;
    Platform::CharacterJoint& _joint;
    Platform::Vector3 _baseRotation;
    Platform::Vector3 _additiveRotation;
    float _ballRotationAngle;
    Platform::Vector2 _aimingDirection;
    Platform::Vector3 _defaultLocalPosition;
};

}  // namespace Swishfall::Core::Basketball

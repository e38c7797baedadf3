#pragma once

#include "devutilities/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Platform {
class GameObject;
class Rigidbody;
class SphereCollider;
}  // namespace Platform

namespace Swishfall::AudioSystem {
class ISoundPlayer;
class SoundList;
}  // namespace Swishfall::AudioSystem

namespace Swishfall::Services {
class VibrationService;
}

namespace Swishfall::Core::Basketball {

class Unit;

// The physical ball of one unit: what the hoop counts, what hits the opponent and what the trajectory
// preview copies. While its unit holds it the ball object is switched off and only the unit's marker shows.
// It remembers where it was last launched or last touched anything; that is the hoop's direction test.
class Ball final : public Platform::Component {
public:
    using BallThrowHandler =
        DevUtilities::Event<Platform::Vector2 /*position*/, Platform::Vector2 /*direction*/>;

    // The looks and the body are parts of the ball's own hierarchy and live as long as it does.
    Ball(Platform::GameObject& ghostBall, Platform::GameObject& ballRenderer, Platform::Rigidbody& rigidbody,
         Platform::SphereCollider& collider);

    BallThrowHandler OnThrow;

    Platform::Vector3 LastPosition() const { return _lastPosition; }
    // The unit whose ball this is (the ball's scene object is Component::Owner()).
    Unit* Owner() const { return _owner; }
    bool IgnoreHoopDetection() const { return _ignoreHoopDetection; }
    Platform::Vector3 Position() const;
    Platform::Vector3 Velocity() const;
    Platform::SphereCollider& Collider() const { return _collider; }
    Platform::Rigidbody& Body() const { return _rigidbody; }

    // Once per match (per throw for pooled balls) before the ball may make sound. All three must outlive
    // the ball's use in the level.
    void Initialize(Unit* owner, AudioSystem::ISoundPlayer* soundPlayer,
                    const AudioSystem::SoundList* soundList, Services::VibrationService* vibration);
    // Applies `force` as an impulse (velocity change force / mass) and re-arms the hoop's count.
    void Throw(Platform::Vector3 force);
    // Linear velocity only; the spin is kept.
    void ResetVelocity();
    void SetIgnoreHoopDetection() { _ignoreHoopDetection = true; }
    void SetGhostBallActive(bool isActive);
    // The ghost booster: the whole ball moves to the ghost layer (the scene's layer matrix decides what it
    // passes through) and shows its ghost look; false puts it back on the player's ball layer.
    void SetGhost(bool enable);
    void SetKinematic(bool isKinematic);
    void SetUseGravity(bool use);

protected:
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    Platform::GameObject& _ghostBall;
    Platform::GameObject& _ballRenderer;
    Platform::Rigidbody& _rigidbody;
    Platform::SphereCollider& _collider;

    Platform::Vector3 _lastPosition;
    Unit* _owner = nullptr;
    bool _ignoreHoopDetection = false;
    AudioSystem::ISoundPlayer* _soundPlayer = nullptr;
    const AudioSystem::SoundList* _soundList = nullptr;
    Services::VibrationService* _vibration = nullptr;
};

}  // namespace Swishfall::Core::Basketball

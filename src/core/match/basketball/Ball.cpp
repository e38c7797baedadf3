/*
 * Drives the ball's rigid body and keeps the two facts the hoop reads: the last launch or contact
 * position and the flag that a goal was already counted. Throw renews both, each collision moves
 * only the position, and the hoop sets the flag. Sound and vibration hang on the pointers given to
 * Initialize; while these are null the ball still flies and bounces, but silently.
 */
#include "core/match/basketball/Ball.h"

#include "core/match/Constants.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "core/match/basketball/Player.h"
#include "core/match/services/VibrationService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"

namespace Swishfall::Core::Basketball {

Ball::Ball(Platform::GameObject& ghostBall, Platform::GameObject& ballRenderer,
           Platform::Rigidbody& rigidbody, Platform::SphereCollider& collider)
    : _ghostBall(ghostBall), _ballRenderer(ballRenderer), _rigidbody(rigidbody), _collider(collider) {}

Platform::Vector3 Ball::Position() const {
    return _rigidbody.GetTransform().Position();
}

Platform::Vector3 Ball::Velocity() const {
    return _rigidbody.Velocity();
}

void Ball::Initialize(Unit* owner, AudioSystem::ISoundPlayer* soundPlayer,
                      const AudioSystem::SoundList* soundList, Services::VibrationService* vibration) {
    _owner = owner;
    _soundPlayer = soundPlayer;
    _soundList = soundList;
    _vibration = vibration;
    // Resets only the look; the layer is changed by SetGhost alone.
    SetGhostBallActive(false);
}

void Ball::Throw(Platform::Vector3 force) {
    _lastPosition = Position();
    // The impulse adds to the velocity the ball already has, so call ResetVelocity first when the
    // throw must start from rest.
    _rigidbody.AddForce(force, Platform::ForceMode::Impulse);
    _ignoreHoopDetection = false;
    if (_soundPlayer != nullptr && _soundList != nullptr) {
        _soundPlayer->Play(_soundList->PlayerBallThrow());
    }
    // For a force of (3, 4, 0) handlers get the direction (0.6, 0.8); for (3, 4, 12), of length
    // 13, about (0.23, 0.31).
    if (OnThrow.HasHandlers()) {
        // The 3D direction with z dropped, not a 2D normalisation: a force with a z part gives a shorter one.
        const Platform::Vector3 direction = force.Normalized();
        const Platform::Vector3 position = Position();
        OnThrow(Platform::Vector2(position.x, position.y), Platform::Vector2(direction.x, direction.y));
    }
}

void Ball::ResetVelocity() {
    _rigidbody.SetVelocity(Platform::Vector3::Zero());
}

// Exactly one of the two looks is on at a time.
void Ball::SetGhostBallActive(bool isActive) {
    _ghostBall.SetActive(isActive);
    _ballRenderer.SetActive(!isActive);
}

void Ball::SetGhost(bool enable) {
    Component::Owner().SetLayerRecursively(enable ? Constants::GHOST_BALL_LAYER_INDEX
                                                  : Constants::PLAYER_BALL_LAYER_INDEX);
    SetGhostBallActive(enable);
}

void Ball::SetKinematic(bool isKinematic) {
    _rigidbody.SetIsKinematic(isKinematic);
}

void Ball::SetUseGravity(bool use) {
    _rigidbody.SetUseGravity(use);
}

void Ball::OnCollisionEnter(const Platform::Collision& collision) {
    // Recorded before the filters below, so a touch on any layer counts for the hoop's test. A
    // ball that last touched something under the ring and then rises through it scores nothing.
    _lastPosition = Position();
    const Platform::GameObject* other = collision.GameObject;
    if (other == nullptr) {
        return;
    }
    const int layer = other->Layer();
    if (layer != Constants::LAYER_PLAYGROUND && layer != Constants::DEFAULT_LAYER_INDEX) {
        return;
    }
    if (_soundPlayer != nullptr && _soundList != nullptr) {
        _soundPlayer->Play(_soundList->BallRebounce());
    }
    // Only a ball owned by a Player vibrates; the cast also gives null for a ball without an
    // owner.
    if (_vibration != nullptr && dynamic_cast<Player*>(_owner) != nullptr) {
        _vibration->Play(Services::VibrationService::Vibration::Light);
    }
}

}  // namespace Swishfall::Core::Basketball

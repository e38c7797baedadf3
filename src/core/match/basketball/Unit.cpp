/*
 * Runs a ragdoll's cycle of holding, throwing, losing and fetching its one ball. The state it
 * turns on is _isTaked: Initialize and TakeBall set it and switch the real ball off, while a throw
 * or a hit clears it and switches the ball back on at the marker or throw point. Awake has to come
 * first, since it gathers the rotators and bodies the other methods loop over. Aiming and
 * balancing exclude each other here: OnStartAiming stops the balancer and OnStopAiming starts it
 * again with its delay.
 */
#include "core/match/basketball/Unit.h"

#include <stdexcept>
#include <string>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/PlayerUnitRotatorBase.h"
#include "core/match/basketball/UnitBalancer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleEffect.h"

namespace Swishfall::Core::Basketball {

namespace {

template <class T>
T* Required(T* part, const char* name) {
    if (part == nullptr) {
        throw std::invalid_argument(std::string("Unit: the scene data lacks ") + name);
    }
    return part;
}

// Plays the effect and every effect under it.
void PlayWithChildren(Platform::ParticleEffect& effect) {
    for (Platform::ParticleEffect* e :
         effect.Owner().GetComponentsInChildren<Platform::ParticleEffect>(true)) {
        e->Play();
    }
}

// Play stays in the plane z = 0, so positions and velocities taken from physics lose their depth
// here: (2, 1, 0.4) becomes (2, 1, 0).
Platform::Vector3 OnPlane(Platform::Vector3 v) {
    return {v.x, v.y, 0.0F};
}

}  // namespace

// The checks run in the order the members are declared, so when several parts are missing the
// exception names the first of them.
Unit::Unit(const UnitParts& parts)
    : _ball(Required(parts.Ball, "its ball")),
      _fakeBall(Required(parts.FakeBall, "the held-ball marker")),
      _ballHolder(parts.BallHolder),
      _rootRigidbody(Required(parts.RootRigidbody, "the root rigid body")),
      _confusionFX(Required(parts.ConfusionFX, "the confusion effect")),
      _teleportationFX1(Required(parts.TeleportationFX1, "the departure effect")),
      _teleportationFX2(Required(parts.TeleportationFX2, "the arrival effect")),
      _collisionDispatcher(Required(parts.CollisionDispatcher, "the collision dispatcher")),
      _leftEye(parts.LeftEye),
      _rightEye(parts.RightEye),
      _footprint(parts.Footprint) {}

// Defined here because the unique_ptr member needs the complete UnitBalancer type to delete it,
// and the header only forward-declares that type.
Unit::~Unit() = default;

// This is the root body's transform, whereas GetTransform() gives that of the object this
// component sits on; Awake uses both.
Platform::Transform& Unit::Transform() const {
    return _rootRigidbody->GetTransform();
}

Platform::Vector3 Unit::ThrowPosition() const {
    return _fakeBall->Position();
}

Platform::GameObject& Unit::BallObject() const {
    return _ball->GetTransform().Owner();
}

void Unit::Awake() {
    _rotators = Owner().GetComponentsInChildren<PlayerUnitRotatorBase>(true);
    _allRigidbodies = Owner().GetComponentsInChildren<Platform::Rigidbody>(true);
    _collision = {*_collisionDispatcher, _collisionDispatcher->CollisionEnter,
                  [this](DevUtilities::Components::CollisionDispatcher3D& sender,
                         const Platform::Collision& collision) { OnEnemyBallCollision(sender, collision); }};
    Platform::Transform& self = GetTransform();
    self.SetPosition(OnPlane(self.Position()));
    // Read after the unit itself was moved onto the plane, so ReturnHome gets the settled spot.
    _homePosition = OnPlane(_rootRigidbody->GetTransform().Position());
}

void Unit::OnDestroy() {
    // The subscription's callback captures this, so it is let go before the unit is destroyed.
    _collision.Reset();
    // The balancer's task must not outlive the body it holds.
    if (_balancer) {
        _balancer->Dispose();
    }
}

// The order at the end matters: OnStartAiming stops the balancer, so StartBalancing has to follow
// it or the unit would begin the level with balancing off.
void Unit::Initialize(DevUtilities::Services::ICoroutineRunner& coroutineRunner) {
    BallObject().SetActive(false);
    _balancer = std::make_unique<UnitBalancer>(_rootRigidbody->GetTransform(), coroutineRunner);
    _isTaked = true;
    OnStartAiming();
    _balancer->StartBalancing();
}

void Unit::TakeBall() {
    BallObject().SetActive(false);
    Platform::Vector3 target = OnPlane(_ball->Position());
    Platform::Vector3 velocity = OnPlane(_ball->Velocity());
    for (Platform::GameObject* root : Owner().GetScene().GetRootGameObjects()) {
        // A playground that is switched off is passed over; the first active root with bounds
        // decides, and without one the unit goes exactly where the ball is.
        const PlaygroundBounds* bounds =
            root->ActiveInHierarchy() ? root->GetComponentInChildren<PlaygroundBounds>() : nullptr;
        if (bounds == nullptr) {
            continue;
        }
        const Platform::Vector3 spot = bounds->FreeSpot(*this, target);
        // With the ball at (4, 3, 0) moving at (2, 0, 0), an unchanged spot keeps that motion, but
        // a spot of (3.5, 0, 0) puts the unit there at rest.
        if (spot != target) {
            // Put down, not flung: the ball's motion belonged to where the ball was.
            target = spot;
            velocity = Platform::Vector3::Zero();
        }
        break;
    }
    Teleport(target, velocity);
    _isTaked = true;
}

void Unit::ReturnHome() {
    Teleport(_homePosition, Platform::Vector3::Zero());
    // Teleport sets the velocities of the root alone, so without this loop the limbs would keep
    // their old motion and pull on the resting root.
    for (Platform::Rigidbody* body : _allRigidbodies) {
        body->SetVelocity(Platform::Vector3::Zero());
        body->SetAngularVelocity(Platform::Vector3::Zero());
    }
}

void Unit::ReturnBall() {
    if (_isTaked) {
        return;
    }
    DropBallAtMarker();
    // The velocities are cleared after the ball is back in place; _isTaked stays false, so the
    // unit still has to take the ball.
    _ball->ResetVelocity();
    _ball->Body().SetAngularVelocity(Platform::Vector3::Zero());
}

void Unit::DropBallAtMarker() {
    Platform::GameObject& ball = BallObject();
    // Switched off first, so the body arrives where it is put instead of being swept there.
    ball.SetActive(false);
    ball.GetTransform().SetPosition(OnPlane(_fakeBall->Position()));
    ball.SetActive(true);
}

// Moves the root body and then puts each limb back at the local position it had before, so the
// pose survives the jump. Limb velocities are left as they were.
void Unit::Teleport(Platform::Vector3 target, Platform::Vector3 velocity) {
    std::vector<Platform::Vector3> localPositions;
    localPositions.reserve(_allRigidbodies.size());
    for (const Platform::Rigidbody* body : _allRigidbodies) {
        localPositions.push_back(body->GetTransform().LocalPosition());
    }

    // The departure effect takes the root's position, so it must be placed before the root moves.
    _teleportationFX1->GetTransform().SetPosition(_rootRigidbody->GetTransform().Position());
    PlayWithChildren(*_teleportationFX1);
    _teleportationFX2->GetTransform().SetPosition(target);
    PlayWithChildren(*_teleportationFX2);

    _rootRigidbody->SetPosition(target);
    // The same upright, yaw 180 pose that UnitBalancer turns the root towards.
    _rootRigidbody->SetRotation(Platform::Quaternion::Euler(0.0F, 180.0F, 0.0F));
    _rootRigidbody->SetAngularVelocity(Platform::Vector3::Zero());
    _rootRigidbody->SetVelocity(velocity);

    for (std::size_t i = 0; i < _allRigidbodies.size(); ++i) {
        // The root is in the list too; restoring its saved position would undo the move just made.
        // Indices match because the list does not change in between.
        if (_allRigidbodies[i] != _rootRigidbody) {
            _allRigidbodies[i]->GetTransform().SetLocalPosition(localPositions[i]);
        }
    }
}

void Unit::ThrowBall(Platform::Vector3 force) {
    ThrowBallFrom(_fakeBall->Position(), force);
}

void Unit::ThrowBallFrom(Platform::Vector3 origin, Platform::Vector3 force) {
    // Checked before anything is changed, so a refused throw leaves the marker, the ball and the
    // flag as they were.
    if (!_isTaked) {
        throw std::logic_error("Ball is not taked");
    }
    _fakeBall->Owner().SetActive(false);
    _isTaked = false;
    _ball->ResetVelocity();
    Platform::GameObject& ball = BallObject();
    ball.GetTransform().SetPosition(OnPlane(origin));
    ball.SetActive(true);
    // The throw comes last, once old velocity is cleared and the body is active at its starting
    // point.
    _ball->Throw(force);
}

void Unit::OnStopAiming() {
    for (PlayerUnitRotatorBase* rotator : _rotators) {
        rotator->OnAimingEnd();
    }
    if (_balancer) {
        _balancer->StartBalancing();
    }
}

void Unit::OnStartAiming() {
    for (PlayerUnitRotatorBase* rotator : _rotators) {
        rotator->OnAimingBegin();
    }
    if (_balancer) {
        _balancer->StopBalancing();
    }
}

void Unit::SetAimDirection(Platform::Vector2 direction) {
    for (PlayerUnitRotatorBase* rotator : _rotators) {
        rotator->OnAimingDirectionChanged(direction);
    }
}

void Unit::Dispose() {
    for (PlayerUnitRotatorBase* rotator : _rotators) {
        rotator->Dispose();
    }
    if (_balancer) {
        _balancer->Dispose();
    }
}

// Ends aiming on any hit, holding or not, which also restarts the balancer's delay, and then lets
// go of a held ball.
void Unit::OnEnemyBallCollision(DevUtilities::Components::CollisionDispatcher3D& /*sender*/,
                                const Platform::Collision& /*collision*/) {
    OnStopAiming();
    if (_isTaked) {
        DropBallAtMarker();
        _fakeBall->Owner().SetActive(false);
        _isTaked = false;
    }
    PlayWithChildren(*_confusionFX);
    // Raised last, so a listener already finds IsBallTaked() false and the dropped ball in play.
    Confused();
}

}  // namespace Swishfall::Core::Basketball

/*
 * Forwards a body's settings, velocities, forces and pose to Bullet while a physics world
 * simulates it, and falls back on its own fields and the Transform while none does. OnEnable and
 * OnDisable add and remove the body through the world's backend, and a non-null _world or _proxy
 * marks it as simulated. Nothing here assigns those two pointers; that is left to the friend
 * PhysicsWorldImpl. Setting changes are stored first and then announced with BodySettingsChanged,
 * whereas velocities and poses go straight to the Bullet body, which is then woken.
 */
#include "platform/engine/Rigidbody.h"

#include <algorithm>

#include "platform/engine/CharacterJoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/PhysicsWorldImpl.h"
#include "platform/engine/Scene.h"

namespace Platform {

namespace {

// Bullet treats a mass of exactly zero as a static body, so a dynamic one needs a positive floor.
constexpr float MIN_MASS = 1e-7F;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The component-wise mask a constraint set leaves free.
Vector3 LinearFree(std::uint32_t k) {
    return {(k & RIGIDBODY_FREEZE_POSITION_X) != 0 ? 0.0F : 1.0F,
            (k & RIGIDBODY_FREEZE_POSITION_Y) != 0 ? 0.0F : 1.0F,
            (k & RIGIDBODY_FREEZE_POSITION_Z) != 0 ? 0.0F : 1.0F};
}
// With RIGIDBODY_PLANAR this gives (0, 0, 1): only the turn about z survives the scaling.
Vector3 AngularFree(std::uint32_t k) {
    return {(k & RIGIDBODY_FREEZE_ROTATION_X) != 0 ? 0.0F : 1.0F,
            (k & RIGIDBODY_FREEZE_ROTATION_Y) != 0 ? 0.0F : 1.0F,
            (k & RIGIDBODY_FREEZE_ROTATION_Z) != 0 ? 0.0F : 1.0F};
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Unregister does nothing when _world is already null, so destruction works for enabled and
// disabled bodies alike.
Rigidbody::~Rigidbody() {
    Unregister();
    CharacterJoint::ForgetBody(*this);
}

void Rigidbody::OnEnable() {
    Register();
}

void Rigidbody::OnDisable() {
    Unregister();
}

// Unregister must come first: it needs the old _world, and Register returns early while one is
// set. A body without a world is skipped, since Register looks up the scene's world when the body
// is next enabled.
void Rigidbody::OnMovedToScene(Scene& /*from*/, Scene& /*to*/) {
    if (_world != nullptr) {
        Unregister();
        Register();
    }
}

void Rigidbody::Register() {
    if (_world != nullptr) {
        return;
    }
    Owner().GetScene().Physics().Backend().AddBody(*this);
}

void Rigidbody::Unregister() {
    if (_world != nullptr) {
        _world->Backend().RemoveBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    _mass = std::max(mass, MIN_MASS);
    if (_world != nullptr) {
        _world->Backend().BodySettingsChanged(*this);
    }
}

Vector3 Rigidbody::Velocity() const {
    return _proxy != nullptr ? FromBt(_proxy->Body->getLinearVelocity()) : _velocity;
}

// Frozen axes are zeroed before storing: under RIGIDBODY_PLANAR, (3, 4, 5) becomes (3, 4, 0).
// While simulated only Bullet's copy is written, so _velocity is not current then.
void Rigidbody::SetVelocity(Vector3 velocity) {
    const Vector3 v = Vector3::Scale(velocity, LinearFree(_constraints));
    if (_proxy != nullptr) {
        _proxy->Body->setLinearVelocity(ToBt(v));
        // A sleeping body is not integrated, so without waking it the new velocity would have no
        // effect.
        _proxy->Body->activate(true);
    } else {
        _velocity = v;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return _proxy != nullptr ? FromBt(_proxy->Body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    const Vector3 v = Vector3::Scale(velocity, AngularFree(_constraints));
    if (_proxy != nullptr) {
        _proxy->Body->setAngularVelocity(ToBt(v));
        _proxy->Body->activate(true);
    } else {
        _angularVelocity = v;
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_kinematic == kinematic) {
        return;
    }
    _kinematic = kinematic;
    if (_world != nullptr) {
        _world->Backend().BodySettingsChanged(*this);
    }
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_world != nullptr) {
        _world->Backend().BodySettingsChanged(*this);
    }
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0F);
    if (_world != nullptr) {
        _world->Backend().BodySettingsChanged(*this);
    }
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0F);
    if (_world != nullptr) {
        _world->Backend().BodySettingsChanged(*this);
    }
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    _constraints = constraints;
    if (_world != nullptr) {
        _world->Backend().BodySettingsChanged(*this);
    }
    // Writing the velocities back through their setters drops components along newly frozen axes.
    // It also wakes a simulated body.
    SetVelocity(Velocity());
    SetAngularVelocity(AngularVelocity());
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Unfreezing still leaves x and y frozen. From the default flags 56, freezing gives 8 | 112 =
    // 120, and freeing gives 8 | 48 = 56 again; position flags pass through untouched.
    const std::uint32_t rotation =
        freeze ? RIGIDBODY_FREEZE_ROTATION : (RIGIDBODY_FREEZE_ROTATION_X | RIGIDBODY_FREEZE_ROTATION_Y);
    SetConstraints((_constraints & ~RIGIDBODY_FREEZE_ROTATION) | rotation);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_proxy == nullptr || _kinematic) {
        return;
    }
    btRigidBody& body = *_proxy->Body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying by it first makes the acceleration
            // independent of mass.
            body.applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly skips the linear factor that Bullet applies to forces
            // and impulses, so it is multiplied in here to keep frozen axes still.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_proxy == nullptr || _kinematic) {
        return;
    }
    const btVector3 t = ToBt(torque);
    btRigidBody& body = *_proxy->Body;
    // Bullet would let a torque's off-axis part bypass the angular factor, so torques become
    // angular velocity changes here.
    switch (mode) {
        case ForceMode::Force:
            // Force and Acceleration only accumulate on the proxy, while the two modes below
            // change the spin at once.
            _proxy->PendingTorque += t;
            break;
        case ForceMode::Acceleration:
            _proxy->PendingAngularAcceleration += t;
            break;
        case ForceMode::Impulse:
            // The world-space inverse inertia turns an angular impulse into a change of angular
            // velocity; VelocityChange needs no such conversion.
            _world->Backend().ApplyTorque(*_proxy, body.getInvInertiaTensorWorld() * t);
            break;
        case ForceMode::VelocityChange:
            _world->Backend().ApplyTorque(*_proxy, t);
            break;
    }
    body.activate(true);
}

Vector3 Rigidbody::Position() const {
    if (_proxy != nullptr) {
        return FromBt(_proxy->Body->getWorldTransform().getOrigin());
    }
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (_proxy != nullptr) {
        const btQuaternion q = _proxy->Body->getWorldTransform().getRotation();
        return {q.x(), q.y(), q.z(), q.w()};
    }
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vector3 position) {
    Transform& t = GetTransform();
    t.SetPosition(position);
    if (_proxy != nullptr) {
        btTransform pose = _proxy->Body->getWorldTransform();
        pose.setOrigin(ToBt(position));
        _proxy->Body->setWorldTransform(pose);
        // The interpolation pose must jump too, or Bullet would see the teleport as motion from
        // the old pose.
        _proxy->Body->setInterpolationWorldTransform(pose);
        _proxy->Body->activate(true);
        // Synced is read back from the Transform after the change, so it holds the pose as the
        // Transform reports it.
        _proxy->Synced = {t.Position(), t.Rotation()};
        // A teleport cancels the whole pending move, including a rotation queued by MoveRotation.
        _proxy->MovePending = false;
    }
}

void Rigidbody::SetRotation(Quaternion rotation) {
    Transform& t = GetTransform();
    t.SetRotation(rotation);
    if (_proxy != nullptr) {
        btTransform pose = _proxy->Body->getWorldTransform();
        // Bullet expects a unit quaternion, while the Transform receives the value as passed.
        const Quaternion q = rotation.Normalized();
        pose.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        _proxy->Body->setWorldTransform(pose);
        _proxy->Body->setInterpolationWorldTransform(pose);
        _proxy->Body->activate(true);
        _proxy->Synced = {t.Position(), t.Rotation()};
        _proxy->MovePending = false;
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    if (_proxy == nullptr || !_kinematic) {
        SetPosition(position);
        return;
    }
    // The first move call seeds the target with the current pose, so the half not asked for stays
    // put. A following MoveRotation finds MovePending set and changes only the rotation, so both
    // take effect together.
    if (!_proxy->MovePending) {
        _proxy->MoveTarget = {Position(), Rotation()};
        _proxy->MovePending = true;
    }
    _proxy->MoveTarget.Position = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (_proxy == nullptr || !_kinematic) {
        SetRotation(rotation);
        return;
    }
    if (!_proxy->MovePending) {
        _proxy->MoveTarget = {Position(), Rotation()};
        _proxy->MovePending = true;
    }
    _proxy->MoveTarget.Rotation = rotation.Normalized();
}

// Velocities are cleared first, so the body does not resume its old motion when woken.
void Rigidbody::Sleep() {
    if (_proxy != nullptr && !_kinematic) {
        _proxy->Body->setLinearVelocity(btVector3(0, 0, 0));
        _proxy->Body->setAngularVelocity(btVector3(0, 0, 0));
        _proxy->Body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (_proxy != nullptr) {
        _proxy->Body->activate(true);
    }
}

// Only Bullet's full sleep state counts; a body that is not simulated reports false.
bool Rigidbody::IsSleeping() const {
    return _proxy != nullptr && _proxy->Body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Platform

#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace Platform {

class PhysicsWorld;
struct BodyProxy;

// Which motions a body may not make (bit flags, combine with |).
enum RigidbodyConstraints : std::uint32_t {
    RIGIDBODY_FREEZE_NONE = 0,
    RIGIDBODY_FREEZE_POSITION_X = 1U << 1,
    RIGIDBODY_FREEZE_POSITION_Y = 1U << 2,
    RIGIDBODY_FREEZE_POSITION_Z = 1U << 3,
    RIGIDBODY_FREEZE_ROTATION_X = 1U << 4,
    RIGIDBODY_FREEZE_ROTATION_Y = 1U << 5,
    RIGIDBODY_FREEZE_ROTATION_Z = 1U << 6,
    RIGIDBODY_FREEZE_ROTATION =
        RIGIDBODY_FREEZE_ROTATION_X | RIGIDBODY_FREEZE_ROTATION_Y | RIGIDBODY_FREEZE_ROTATION_Z,
    // The default: the body stays in its z plane and turns about z only.
    RIGIDBODY_PLANAR =
        RIGIDBODY_FREEZE_POSITION_Z | RIGIDBODY_FREEZE_ROTATION_X | RIGIDBODY_FREEZE_ROTATION_Y,
};

// A simulated body. Its shape is made of the non-trigger colliders on its object and on descendants that
// have no body of their own (positions relative to the body's origin, which is also its centre of mass).
// A body lives in the world of its object's scene while it is active and enabled; while it is not, its
// velocities are kept and forces are ignored.
//
// Fast bodies use continuous collision detection (a swept sphere of the body's smallest radius), so a ball
// at 20 m/s does not pass through a thin wall in a 0.02 s step. Angular velocities are in radians per second.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    // Values <= 0 are raised to a small positive mass.
    void SetMass(float mass);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // A kinematic body is moved only by game code (Transform, SetPosition, MovePosition) and pushes
    // dynamic bodies without being pushed.
    bool IsKinematic() const { return _kinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Velocity decays as exp(-drag * t).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    std::uint32_t Constraints() const { return _constraints; }
    void SetConstraints(std::uint32_t constraints);
    bool FreezeRotation() const {
        return (_constraints & RIGIDBODY_FREEZE_ROTATION) == RIGIDBODY_FREEZE_ROTATION;
    }
    // Freezes (or frees back to rotation about z) every rotation.
    void SetFreezeRotation(bool freeze);

    // No effect on kinematic or inactive bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The body's world pose (its Transform's while it is not simulated).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Teleports body and Transform; velocities are kept.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    // For kinematic bodies: moves to the pose during the next step, so that touched bodies are pushed.
    // A dynamic body is teleported.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The world simulating this body, or nullptr.
    PhysicsWorld* World() const { return _world; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnMovedToScene(Scene& from, Scene& to) override;

private:
    friend class PhysicsWorldImpl;

    void Register();
    void Unregister();

    float _mass = 1.0F;
    Vector3 _velocity;
    Vector3 _angularVelocity;
    bool _kinematic = false;
    bool _useGravity = true;
    float _drag = 0.0F;
    float _angularDrag = 0.05F;
    std::uint32_t _constraints = RIGIDBODY_PLANAR;

    PhysicsWorld* _world = nullptr;
    BodyProxy* _proxy = nullptr;
};

}  // namespace Platform

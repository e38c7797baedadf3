#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Physics.h"
#include "platform/engine/Vector.h"

namespace Platform {

class PhysicsWorldImpl;

// One physics world per scene. It advances only through Simulate, which is exactly one step of the given
// length: two worlds built the same way and stepped with the same lengths end in bit-identical states.
//
// Rules the game relies on:
// - Dynamic bodies move in the z = 0 plane: no motion along z, rotation about z only (see Rigidbody).
// - Game code may move any object's Transform between steps; the next step takes the new pose as a teleport.
//   After a step, dynamic bodies write their pose back to their Transforms.
// - A pair of colliders interacts only if at least one of them belongs to a body, and only if the layer
//   matrix lets their objects' layers collide, read at each step (a layer change takes effect at once).
// - Contact and trigger callbacks (enter, stay, exit) are found by comparing the touching pairs of this step
//   with those of the last one, and are delivered after the step, to the components of each collider's
//   object and, when the collider sits on a child of its body, of the body's object too. Only components
//   that are active and enabled receive them. A callback may deactivate, destroy or move objects: pending
//   callbacks of a collider that has left the world are skipped.
// - A collider that leaves the world (disabled, deactivated, destroyed, moved to another scene) drops its
//   contacts silently: no exit callback. When it comes back its contacts start again with enter.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step; deltaSeconds <= 0 does nothing.
    void Simulate(float deltaSeconds);

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    // Symmetric; every pair collides by default. Throws std::out_of_range for a layer outside 0..31.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Relative speeds below this do not bounce (m/s).
    float BounceThreshold() const;
    void SetBounceThreshold(float speed);

    // See Physics::Raycast; hitTriggers also reports trigger colliders.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit* hit, bool hitTriggers = false);

    // What the world currently simulates; for tests and diagnostics.
    int BodyCount() const;
    int ColliderCount() const;
    int JointCount() const;
    // Steps simulated so far.
    std::int64_t StepCount() const;

    // The settings that new worlds start with.
    static Vector3 DefaultGravity();
    static void SetDefaultGravity(Vector3 gravity);
    static bool DefaultLayersCollide(int layerA, int layerB);
    static void SetDefaultLayerCollision(int layerA, int layerB, bool collide);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;

    PhysicsWorldImpl& Backend() { return *_impl; }

    std::unique_ptr<PhysicsWorldImpl> _impl;
};

}  // namespace Platform

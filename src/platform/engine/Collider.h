#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Vector.h"

namespace Platform {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// What a collider's shape is, in its object's local space before scaling.
struct ColliderShape {
    enum class Kind { Sphere, Capsule, Box };
    Kind What = Kind::Sphere;
    Vector3 Center;
    float Radius = 0.5F;
    float Height = 2.0F;  // capsule: end to end, caps included
    int Direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    Vector3 Size{1.0F, 1.0F, 1.0F};
};

// Base of the collider shapes. A collider takes part in its scene's world while it is active and enabled.
// Non-trigger colliders of a body (AttachedRigidbody) form that body's shape; every other collider is a
// static one that follows its Transform when game code moves it. The object's lossy scale sizes the shape.
// A trigger never blocks anything; it reports overlaps with OnTriggerEnter/Stay/Exit on both sides.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    const PhysicMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicMaterial& material);
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);

    // The nearest enabled Rigidbody on this object or its parents, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    // The world simulating this collider, or nullptr.
    PhysicsWorld* World() const { return _world; }

    virtual ColliderShape Shape() const = 0;

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnMovedToScene(Scene& from, Scene& to) override;
    // Subclasses call this when a dimension changes.
    void ShapeChanged();

private:
    friend class PhysicsWorldImpl;

    void Register();
    void Unregister();

    bool _isTrigger = false;
    PhysicMaterial _material;
    Vector3 _center;

    PhysicsWorld* _world = nullptr;
    ColliderProxy* _proxy = nullptr;
};

}  // namespace Platform

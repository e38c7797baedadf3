#pragma once

// Engine-internal: Bullet shapes built from collider descriptions, and where a collider's shape sits.

#include <memory>

#include "platform/engine/Collider.h"
#include "platform/engine/PhysicsWorldImpl.h"

namespace Platform::PhysicsBridge {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> Shape;
    float InnerRadius;  // fits inside the shape: how far it may move in one step before a sweep is needed
};

// The shape for a collider's description at the lossy scale of its object.
BuiltShape BuildShape(const ColliderShape& spec, Vector3 scale);

// The collider's pose relative to its body: the local transforms from the collider's object up to the
// body's object, then the body's own scale.
Pose PoseInBody(const Collider& collider, const Rigidbody& body);

Pose WorldPoseOf(const Collider& collider);

}  // namespace Platform::PhysicsBridge

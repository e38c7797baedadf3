/*
 * Turns collider descriptions into Bullet shapes and computes where those shapes sit. BuildShape
 * bakes the scale into the dimensions, because the poses that go with it hold only position and
 * rotation. PoseInBody serves colliders placed relative to a body, WorldPoseOf those placed
 * directly in the world.
 */
#include "platform/engine/PhysicsShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"

namespace Platform {

namespace PhysicsBridge {

namespace {

// The smallest radius or half extent, so that a zero size or scale still gives a valid shape.
constexpr float MIN_EXTENT = 1e-4F;

}  // namespace

BuiltShape BuildShape(const ColliderShape& spec, Vector3 scale) {
    // Mirroring does not change these shapes, so the sign of a scale is dropped.
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (spec.What) {
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 3, 2) gives 1.5.
            const float r = std::max(std::fabs(spec.Radius) * std::max({s.x, s.y, s.z}), MIN_EXTENT);
            return {std::make_unique<btSphereShape>(r), r};
        }
        case ColliderShape::Kind::Capsule: {
            const float axes[3] = {s.x, s.y, s.z};
            const int dir = std::clamp(spec.Direction, 0, 2);
            // The larger of the two axes across the capsule scales its radius. For direction 1 (Y)
            // those are Z and X.
            const float radial = std::max(axes[(dir + 1) % 3], axes[(dir + 2) % 3]);
            const float r = std::max(std::fabs(spec.Radius) * radial, MIN_EXTENT);
            // Height includes both caps, while Bullet wants only the part between them: height 2
            // with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
            const float cylinder = std::max(std::fabs(spec.Height) * axes[dir] - 2.0F * r, 0.0F);
            std::unique_ptr<btCollisionShape> shape;
            if (dir == 0) {
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (dir == 1) {
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            return {std::move(shape), r};
        }
        case ColliderShape::Kind::Box:
        default: {
            const btVector3 half(std::max(std::fabs(spec.Size.x) * s.x * 0.5F, MIN_EXTENT),
                                 std::max(std::fabs(spec.Size.y) * s.y * 0.5F, MIN_EXTENT),
                                 std::max(std::fabs(spec.Size.z) * s.z * 0.5F, MIN_EXTENT));
            auto box = std::make_unique<btBoxShape>(half);
            const float smallest = std::min({half.x(), half.y(), half.z()});
            // A margin larger than the box would turn thin walls inside out.
            box->setMargin(std::min(0.04F, smallest * 0.5F));
            return {std::move(box), smallest};
        }
    }
}

Pose PoseInBody(const Collider& collider, const Rigidbody& body) {
    const GameObject* bodyObject = &body.Owner();
    Vector3 point = collider.Center();
    Quaternion rotation;
    for (const GameObject* o = &collider.Owner(); o != nullptr && o != bodyObject; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        // Takes the point one level up: scale, then rotate, then shift. A centre of (0.5, 0, 0) on
        // a child at (1, 0, 0) with scale 2 becomes (2, 0, 0); a body scale of 3 then makes it (6,
        // 0, 0).
        point = t.LocalPosition() + t.LocalRotation() * Vector3::Scale(t.LocalScale(), point);
        rotation = t.LocalRotation() * rotation;
    }
    return {Vector3::Scale(bodyObject->GetTransform().LossyScale(), point), rotation};
}

Pose WorldPoseOf(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    return {t.TransformPoint(collider.Center()), t.Rotation()};
}

}  // namespace PhysicsBridge

}  // namespace Platform

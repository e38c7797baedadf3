/*
 * Stores the sphere's radius, reports each change through ShapeChanged and describes the sphere as
 * a freshly built ColliderShape.
 */
#include "platform/engine/SphereCollider.h"

namespace Platform {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.What = ColliderShape::Kind::Sphere;
    shape.Center = Center();
    shape.Radius = _radius;
    return shape;
}

}  // namespace Platform

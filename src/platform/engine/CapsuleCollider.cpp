/*
 * Describes a capsule as a ColliderShape built afresh on each call; the setters store their value
 * before calling ShapeChanged.
 */
#include "platform/engine/CapsuleCollider.h"

#include <algorithm>

namespace Platform {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = std::clamp(direction, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.What = ColliderShape::Kind::Capsule;
    shape.Center = Center();
    shape.Radius = _radius;
    shape.Height = _height;
    // The constructor stores its direction unclamped, so it is clamped here as well: 5 becomes 2.
    shape.Direction = std::clamp(_direction, 0, 2);
    return shape;
}

}  // namespace Platform

/*
 * Describes a box to its callers as a ColliderShape and reports a new size through ShapeChanged.
 */
#include "platform/engine/BoxCollider.h"

namespace Platform {

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.What = ColliderShape::Kind::Box;
    shape.Center = Center();
    shape.Size = _size;
    return shape;
}

}  // namespace Platform

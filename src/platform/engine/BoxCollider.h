#pragma once

#include "platform/engine/Collider.h"

namespace Platform {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size) : _size(size) {}

    // Full edge lengths in local space.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    ColliderShape Shape() const override;

private:
    Vector3 _size{1.0F, 1.0F, 1.0F};
};

}  // namespace Platform

/*
 * Declares a collider whose shape is a sphere with a settable radius, 0.5 unless the constructor
 * gets another.
 */
#pragma once

#include "platform/engine/Collider.h"

namespace Platform {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : _radius(radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

private:
    float _radius = 0.5F;
};

}  // namespace Platform

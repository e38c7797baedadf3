#pragma once

#include "platform/engine/Collider.h"

namespace Platform {

// A capsule along one local axis; Height runs end to end, caps included (never less than 2 * Radius).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : _radius(radius), _height(height), _direction(direction) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    // 0: x, 1: y, 2: z; other values are clamped into that range.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

    ColliderShape Shape() const override;

private:
    float _radius = 0.5F;
    float _height = 2.0F;
    int _direction = 1;
};

}  // namespace Platform

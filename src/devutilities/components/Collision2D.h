#pragma once

#include <vector>

#include "platform/engine/Physics.h"
#include "platform/engine/Vector.h"

namespace DevUtilities::Components {

// One point of a contact in the play plane, seen from the receiving side: the normal points from the other
// collider towards this one.
struct ContactPoint2D {
    Platform::Vector2 Point;
    Platform::Vector2 Normal;
    float Separation = 0.0F;
    Platform::Collider* ThisCollider = nullptr;
    Platform::Collider* OtherCollider = nullptr;
};

// A contact as the play plane sees it: the other side's collider, body and object, and the points and
// velocities without their depth. The world keeps every body in that plane, so nothing is lost.
struct Collision2D {
    Platform::Collider* Collider = nullptr;
    Platform::Rigidbody* Rigidbody = nullptr;
    Platform::GameObject* GameObject = nullptr;
    std::vector<ContactPoint2D> Contacts;
    Platform::Vector2 RelativeVelocity;

    static Collision2D From(const Platform::Collision& collision);
};

}  // namespace DevUtilities::Components

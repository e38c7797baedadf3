#pragma once

// Engine-internal: what the physics sources share on the Bullet side: conversions between our types and
// Bullet's, and the way back from a Bullet object to the proxy that registered it.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/engine/PhysicsWorldImpl.h"
#include "platform/engine/Transform.h"

namespace Platform::PhysicsBridge {

// A Bullet object's user index says which kind of proxy its user pointer holds.
constexpr int TAG_COLLIDER = 1;
constexpr int TAG_BODY = 2;

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.Rotation), ToBt(p.Position));
}

inline Pose TransformPose(const Transform& t) {
    return {t.Position(), t.Rotation()};
}

inline ColliderProxy* AsCollider(const btCollisionObject& o) {
    return o.getUserIndex() == TAG_COLLIDER ? static_cast<ColliderProxy*>(o.getUserPointer()) : nullptr;
}
inline BodyProxy* AsBody(const btCollisionObject& o) {
    return o.getUserIndex() == TAG_BODY ? static_cast<BodyProxy*>(o.getUserPointer()) : nullptr;
}

// std::stable_sort's order without its buffer allocation for the short runs a step sorts. Any stable
// sort gives the same order, so the choice of algorithm never shows in the results.
template <class It, class Less>
void StableSort(It first, It last, Less less) {
    constexpr std::ptrdiff_t SHORT_RUN = 32;
    if (last - first > SHORT_RUN) {
        std::stable_sort(first, last, less);
        return;
    }
    for (It i = first; i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *(j - 1)); --j) {
            *j = std::move(*(j - 1));
        }
        *j = std::move(value);
    }
}

// The collider of a contact point's or ray hit's side: a compound reports the child index.
ColliderProxy* ResolveCollider(const btCollisionObject& o, int index);

}  // namespace Platform::PhysicsBridge

/*
 * Answers a raycast by sending a bounded segment through Bullet and translating the closest
 * accepted hit back to our collider and body. The callback filters twice: needsCollision rejects
 * whole objects cheaply, and addSingleResult then checks the exact collider that was struck, since
 * a compound's children can be on different layers.
 */
#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsBridge.h"
#include "platform/engine/PhysicsWorldImpl.h"
#include "platform/engine/Rigidbody.h"

namespace Platform {

using namespace PhysicsBridge;

namespace {

// The caller's default distance is infinite, and an infinite length times a zero direction
// component would make the end point NaN.
constexpr float MAX_RAY_DISTANCE = 1e5F;

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), _mask(mask), _triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ColliderProxy* c = AsCollider(o)) {
            return (_triggers || !c->Trigger) && Accepts(*c);
        }
        // One child on an accepted layer lets the whole body through; the others are sorted out
        // per hit.
        if (BodyProxy* b = AsBody(o)) {
            return std::any_of(b->Children.begin(), b->Children.end(),
                               [this](const ColliderProxy* c) { return Accepts(*c); });
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderProxy* c = ResolveCollider(*r.m_collisionObject, index);
        // A ray that starts inside a shape does not hit it.
        if (c == nullptr || !Accepts(*c) || r.m_hitFraction <= btScalar(0)) {
            // Returning the unchanged fraction leaves the search range as it was, so a rejected
            // hit does not hide colliders behind it.
            return m_closestHitFraction;
        }
        Hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    ColliderProxy* Hit = nullptr;

private:
    // Tests the layer's bit: a mask of 0b100 accepts layer 2 alone.
    bool Accepts(const ColliderProxy& c) const { return ((_mask >> c.Owner->Owner().Layer()) & 1U) != 0; }

    std::uint32_t _mask;
    bool _triggers;
};

}  // namespace

bool PhysicsWorldImpl::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                               RaycastHit* hit, bool hitTriggers) {
    const Vector3 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is rejected as well.
    if (dir == Vector3::Zero() || !(maxDistance > 0.0F)) {
        return false;
    }
    const float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
    PrepareQuery();
    if (_aabbsStale) {
        // Bullet refreshes bounds before a step's collision pass, not after its motion.
        _world.updateAabbs();
        _aabbsStale = false;
    }
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    RayCallback callback(from, to, layerMask, hitTriggers);
    _world.rayTest(from, to, callback);
    if (!callback.hasHit() || callback.Hit == nullptr) {
        return false;
    }
    if (hit != nullptr) {
        hit->Point = FromBt(callback.m_hitPointWorld);
        hit->Normal = FromBt(callback.m_hitNormalWorld.normalized());
        // The fraction runs along the clamped segment: 0.25 of a 200 unit ray is 50.
        hit->Distance = callback.m_closestHitFraction * distance;
        hit->Collider = callback.Hit->Owner;
        hit->Rigidbody = callback.Hit->Body != nullptr ? callback.Hit->Body->Owner : nullptr;
    }
    return true;
}

}  // namespace Platform

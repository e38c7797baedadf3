/*
 * Keeps a collider's registration with its scene's physics world in step with its enabled state,
 * its scene and its shape. _world doubles as the "registered" flag: Register does nothing while it
 * is set, and removals and change notices are sent only while it is set. This code reads _world
 * and _proxy but leaves setting them to the physics backend.
 */
#include "platform/engine/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/PhysicsWorldImpl.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"

namespace Platform {

Collider::~Collider() {
    Unregister();
}

void Collider::OnEnable() {
    Register();
}

void Collider::OnDisable() {
    Unregister();
}

void Collider::OnMovedToScene(Scene& /*from*/, Scene& /*to*/) {
    // The old world must be left first, since Register returns early while _world is set.
    if (_world != nullptr) {
        Unregister();
        Register();
    }
}

void Collider::Register() {
    if (_world != nullptr) {
        return;
    }
    Owner().GetScene().Physics().Backend().AddCollider(*this);
}

void Collider::Unregister() {
    if (_world != nullptr) {
        _world->Backend().RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    if (_world != nullptr) {
        _world->Backend().ColliderChanged(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) {
        return;
    }
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    _material = material;
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A registered collider answers from its proxy, without walking up the parents; a null Body
    // there means no rigidbody.
    if (_proxy != nullptr) {
        return _proxy->Body != nullptr ? _proxy->Body->Owner : nullptr;
    }
    for (const GameObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        for (Rigidbody* rb : o->GetComponents<Rigidbody>()) {
            if (rb->Enabled()) {
                return rb;
            }
        }
    }
    return nullptr;
}

}  // namespace Platform

#include <algorithm>

#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsBridge.h"
#include "platform/engine/PhysicsShapes.h"
#include "platform/engine/PhysicsWorldImpl.h"
#include "platform/engine/Rigidbody.h"

namespace Platform {

using namespace PhysicsBridge;

namespace {

int DepthOf(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.Parent(); p != nullptr; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

void PhysicsWorldImpl::CheckColliders() {
    // Re-parented colliders may belong to another body now; rescaled ones need a new shape.
    // Only transforms changed since a collider was last checked can have changed its scale or place.
    const std::uint64_t stamp = Transform::CurrentStamp();
    const std::uint64_t check = ++_colliderChecks;
    std::vector<ColliderProxy*>& moved = _movedScratch;
    std::vector<ColliderProxy*>& changed = _changedScratch;
    moved.clear();
    changed.clear();
    _onlyRidersMoved = !_ridingStale && _quietAfter != 0 && Transform::CurrentStamp() == _quietAfter &&
                       Transform::HierarchyVersion() == _ridingHierarchy;
    if (_onlyRidersMoved) {
        for (ColliderProxy* c : _riding) {
            CheckCollider(*c, check);
        }
    } else {
        for (auto& c : _colliders) {
            CheckCollider(*c, check);
        }
    }
    // A collider on a child object may have moved relative to its body.
    for (ColliderProxy* c : changed) {
        if (!c->InCompound || c->Dirty || &c->Owner->Owner() == &c->Body->Owner->Owner()) {
            continue;
        }
        const Pose inBody = PoseInBody(*c->Owner, *c->Body->Owner);
        if (inBody == c->Placed) {
            continue;
        }
        BodyProxy& body = *c->Body;
        if (body.Body->getCollisionShape() == body.Compound.get()) {
            c->Placed = inBody;
            const auto index =
                std::find(body.Children.begin(), body.Children.end(), c) - body.Children.begin();
            body.Compound->updateChildTransform(static_cast<int>(index), ToBt(inBody));
        } else {
            RemoveBodyFromWorld(body);
            body.Dirty = true;
        }
    }
    // What is still off is rebuilt from the transforms before the next step.
    for (ColliderProxy* c : changed) {
        c->CheckedStamp = stamp;
    }
    for (ColliderProxy* c : moved) {
        if (c->Body != nullptr && c->Body != FindBodyFor(*c->Owner)) {
            DropPairsOf(c->Serial);
        }
        Detach(*c);
        Attach(*c);
    }
    RefreshRiding();
}

void PhysicsWorldImpl::CheckCollider(ColliderProxy& c, std::uint64_t check) {
    const GameObject& o = c.Owner->Owner();
    if (o.Parent() != c.Parent) {
        _movedScratch.push_back(&c);
        return;
    }
    if (!o.GetTransform().ChangedSince(c.CheckedStamp)) {
        c.QuietCheck = check;
        return;
    }
    _changedScratch.push_back(&c);
    if (o.GetTransform().LossyScale() != c.Scale) {
        c.Scale = o.GetTransform().LossyScale();
        c.Dirty = true;
        _rebuildsPending = true;
        if (c.InCompound && c.Body != nullptr) {
            RemoveBodyFromWorld(*c.Body);
            c.Body->Dirty = true;
        }
    }
}

void PhysicsWorldImpl::RefreshRiding() {
    const std::uint64_t hierarchy = Transform::HierarchyVersion();
    if (!_ridingStale && hierarchy == _ridingHierarchy) {
        return;
    }
    _riding.clear();
    for (auto& c : _colliders) {
        if (c->Body != nullptr) {
            _riding.push_back(c.get());
        }
    }
    _ridingStale = false;
    _ridingHierarchy = hierarchy;
}

void PhysicsWorldImpl::FlushShapes() {
    // New objects enter Bullet in registration order, bodies and colliders alike: the order decides
    // which side of a pair is first, and so the exact numbers of its contacts.
    struct Pending {
        std::uint64_t Serial;
        BodyProxy* Body;
        ColliderProxy* Collider;
    };
    if (_rebuildsPending) {
        // Rebuilding sets it again; the next step's look finds everything clean and clears it.
        _rebuildsPending = false;
        std::vector<Pending> pending;
        for (auto& b : _bodies) {
            if (b->Dirty || !b->InWorld) {
                pending.push_back({b->Serial, b.get(), nullptr});
            }
        }
        for (auto& c : _colliders) {
            if (!c->InCompound && (c->Dirty || !c->InWorld)) {
                pending.push_back({c->Serial, nullptr, c.get()});
            }
        }
        std::sort(pending.begin(), pending.end(),
                  [](const Pending& x, const Pending& y) { return x.Serial < y.Serial; });
        for (const Pending& p : pending) {
            if (p.Body != nullptr) {
                RebuildBody(*p.Body);
            } else {
                RebuildObject(*p.Collider);
            }
        }
    }
    const std::uint64_t hierarchy = Transform::HierarchyVersion();
    if (!_writeOrderStale && hierarchy == _writeOrderHierarchy) {
        return;
    }
    _writeOrder.clear();
    for (auto& b : _bodies) {
        b->Depth = DepthOf(b->Owner->Owner());
        _writeOrder.push_back(b.get());
    }
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [](const BodyProxy* a, const BodyProxy* b) { return a->Depth < b->Depth; });
    _writeOrderStale = false;
    _writeOrderHierarchy = hierarchy;
}

void PhysicsWorldImpl::RebuildBody(BodyProxy& p) {
    RemoveBodyFromWorld(p);
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(p.Children.size()));
    for (ColliderProxy* c : p.Children) {
        BuiltShape built = BuildShape(c->Owner->Shape(), c->Scale);
        c->Shape = std::move(built.Shape);
        c->InnerRadius = built.InnerRadius;
        c->Shape->setUserPointer(c);
        c->Placed = PoseInBody(*c->Owner, *p.Owner);
        compound->addChildShape(ToBt(c->Placed), c->Shape.get());
        c->Dirty = false;
    }
    // A body without colliders still moves (an empty compound would have no valid bounds). A single
    // centred collider is the body's shape itself: Bullet sweeps only convex shapes for fast motion.
    btCollisionShape* shape = compound.get();
    if (p.Children.empty()) {
        shape = p.Empty.get();
    } else if (p.Children.size() == 1 && p.Children.front()->Placed == Pose{}) {
        shape = p.Children.front()->Shape.get();
    }
    p.Body->setCollisionShape(shape);
    p.Compound = std::move(compound);
    ApplySettings(p);
    _world.addRigidBody(p.Body.get(), -1, -1);
    p.InWorld = true;
    p.Dirty = false;
}

void PhysicsWorldImpl::RebuildObject(ColliderProxy& c) {
    RemoveObjectOf(c);
    BuiltShape built = BuildShape(c.Owner->Shape(), c.Scale);
    c.Shape = std::move(built.Shape);
    c.InnerRadius = built.InnerRadius;
    c.Shape->setUserPointer(&c);
    c.Object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.Object;
    o.setCollisionShape(c.Shape.get());
    o.setUserIndex(TAG_COLLIDER);
    o.setUserPointer(&c);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= c.Body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.Trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    o.setCollisionFlags(flags);
    c.Placed = WorldPoseOf(*c.Owner);
    o.setWorldTransform(ToBt(c.Placed));
    o.setInterpolationWorldTransform(ToBt(c.Placed));
    // Static colliders sleep so that sleeping bodies resting on them cost nothing; one riding a body
    // must stay awake to meet static colliders.
    o.setActivationState(c.Body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    _world.addCollisionObject(&o, -1, -1);
    c.InWorld = true;
    c.Dirty = false;
}

void PhysicsWorldImpl::FlushJoints() {
    for (auto& j : _joints) {
        if (j->Dirty) {
            RebuildJoint(*j);
        }
    }
}

void PhysicsWorldImpl::RebuildJoint(JointProxy& j) {
    if (j.Constraint) {
        _world.removeConstraint(j.Constraint.get());
        j.Constraint.reset();
    }
    j.A = j.B = nullptr;
    j.Dirty = false;
    CharacterJoint& joint = *j.Owner;
    Rigidbody* own = nullptr;
    for (Rigidbody* rb : joint.Owner().GetComponents<Rigidbody>()) {
        if (rb->_proxy != nullptr && rb->_world == _owner) {
            own = rb;
            break;
        }
    }
    if (own == nullptr) {
        return;
    }
    Rigidbody* other = joint._connectedBody;
    BodyProxy* b = nullptr;
    if (other != nullptr) {
        if (other->_proxy == nullptr || other->_world != _owner || other == own) {
            return;  // the connected body is not simulated here: nothing to hold on to
        }
        b = other->_proxy;
    }
    BodyProxy* a = own->_proxy;
    const bool aDynamic = !own->_kinematic;
    const bool bDynamic = b != nullptr && !other->_kinematic;
    if (!aDynamic && !bDynamic) {
        return;
    }
    // A frame at the anchor whose z axis is the world's z: the hinge axis.
    const Vector3 anchorWorld = own->GetTransform().TransformPoint(joint._anchor);
    btTransform frame(btQuaternion::getIdentity(), ToBt(anchorWorld));
    if (!joint._autoConfigure) {
        const Vector3 connectedWorld = other != nullptr
                                           ? other->GetTransform().TransformPoint(joint._connectedAnchor)
                                           : joint._connectedAnchor;
        frame.setOrigin(ToBt(connectedWorld));
    }
    const btTransform frameInA =
        a->Body->getWorldTransform().inverse() * btTransform(btQuaternion::getIdentity(), ToBt(anchorWorld));
    std::unique_ptr<btHingeConstraint> hinge;
    if (b != nullptr) {
        const btTransform frameInB = b->Body->getWorldTransform().inverse() * frame;
        hinge = std::make_unique<btHingeConstraint>(*a->Body, *b->Body, frameInA, frameInB);
        if (joint._autoConfigure) {
            joint._connectedAnchor = other->GetTransform().InverseTransformPoint(anchorWorld);
        }
    } else {
        hinge = std::make_unique<btHingeConstraint>(*a->Body, frameInA);
        // Pin the world side to the chosen point, not to where A's anchor happens to be.
        hinge->getBFrame() = frame;
        if (joint._autoConfigure) {
            joint._connectedAnchor = anchorWorld;
        }
    }
    const float range = joint._highTwist - joint._lowTwist;
    if (range < 360.0F) {
        hinge->setLimit(joint._lowTwist * Mathf::DEG2RAD, joint._highTwist * Mathf::DEG2RAD);
    }
    hinge->setUserConstraintId(static_cast<int>(j.Serial & 0x7FFFFFFF));
    _world.addConstraint(hinge.get(), !joint._enableCollision);
    j.Constraint = std::move(hinge);
    j.A = a;
    j.B = b;
}

}  // namespace Platform

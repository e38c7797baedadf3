/*
 * Ties scene components to their Bullet counterparts: registering a collider, body or joint
 * creates a proxy with its own serial and links it both ways with the component. Changes build no
 * shapes or constraints here. They take the affected object out of the Bullet world, mark its
 * proxy dirty and leave the rebuilding to the passes PrepareQuery runs. Attach and Detach are the
 * pair on which collider changes rest, and a collider joins the compound of the nearest body above
 * it. Bullet holds plain pointers, so objects leave its world before their proxies are destroyed.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsBridge.h"
#include "platform/engine/PhysicsWorldImpl.h"
#include "platform/engine/Rigidbody.h"

namespace Platform {

using namespace PhysicsBridge;

namespace {

constexpr float SLEEP_LINEAR = 0.1F;
constexpr float SLEEP_ANGULAR = 0.1F;

// One counter serves colliders, bodies and joints of all worlds, so a serial is unique across
// kinds and grows in registration order. Starting at 1 leaves 0 free for SerialOf to return when
// an object has no proxy.
std::uint64_t g_nextSerial = 1;

// Drag as a rate (v decays as exp(-drag * t)) to Bullet's per-second damping fraction.
btScalar ToDamping(float drag) {
    // The negated comparison also sends NaN to zero damping, along with negative drag.
    if (!(drag > 0.0F)) {
        return 0;
    }
    // Bullet scales velocity by (1 - damping)^t, so 1 - exp(-drag) gives back exp(-drag * t). Drag
    // 1 becomes about 0.632; the cap takes over from a drag of about 9.2 and keeps a velocity from
    // vanishing in one step.
    return std::min(1.0F - std::exp(-drag), 0.9999F);
}

}  // namespace

// Walks from the collider's own object to the root and returns the first registered body. A
// Rigidbody without a proxy, or one in another world, is passed over and the search goes on above
// it.
BodyProxy* PhysicsWorldImpl::FindBodyFor(const Collider& collider) const {
    for (const GameObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
        for (Rigidbody* rb : o->GetComponents<Rigidbody>()) {
            if (rb->_proxy != nullptr && rb->_world == _owner) {
                return rb->_proxy;
            }
        }
    }
    return nullptr;
}

void PhysicsWorldImpl::AddCollider(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->Owner = &collider;
    proxy->World = this;
    proxy->Serial = g_nextSerial++;
    // The reference outlives the move below, because only the unique_ptr moves into _colliders and
    // the proxy stays where it is.
    ColliderProxy& ref = *proxy;
    _bySerial[ref.Serial] = &ref;
    _colliders.push_back(std::move(proxy));
    _ridingStale = true;
    collider._proxy = &ref;
    collider._world = _owner;
    Attach(ref);
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider._proxy;
    if (proxy == nullptr) {
        return;
    }
    // Forgetting the pairs first means no later comparison can report an exit for a collider that
    // is gone.
    DropPairsOf(proxy->Serial);
    Detach(*proxy);
    _bySerial.erase(proxy->Serial);
    collider._proxy = nullptr;
    collider._world = nullptr;
    // This destroys the proxy, so whatever needs it has to run before.
    std::erase_if(_colliders, [proxy](const auto& p) { return p.get() == proxy; });
    _ridingStale = true;
}

void PhysicsWorldImpl::ColliderChanged(Collider& collider) {
    ColliderProxy* proxy = collider._proxy;
    if (proxy == nullptr) {
        return;
    }
    // The proxy still holds the old trigger state until Attach refreshes it. Pairs recorded under
    // the old kind are forgotten, so a contact that persists starts again with enter.
    if (proxy->Trigger != collider.IsTrigger()) {
        DropPairsOf(proxy->Serial);
    }
    Detach(*proxy);
    Attach(*proxy);
}

void PhysicsWorldImpl::Attach(ColliderProxy& proxy) {
    const Collider& collider = *proxy.Owner;
    // Its centre or body may have changed: the next pass reads its place and scale afresh.
    proxy.PlacedStamp = 0;
    proxy.CheckedStamp = 0;
    proxy.Trigger = collider.IsTrigger();
    proxy.Body = FindBodyFor(collider);
    proxy.Parent = collider.Owner().Parent();
    proxy.Scale = collider.GetTransform().LossyScale();
    // Solid colliders of a body become children of its compound. Triggers, and colliders without a
    // body, keep a collision object of their own.
    proxy.InCompound = proxy.Body != nullptr && !proxy.Trigger;
    _ridingStale = true;
    proxy.Dirty = true;
    _rebuildsPending = true;
    if (proxy.InCompound) {
        auto& children = proxy.Body->Children;
        // Children stay sorted by serial, whatever the order of attaching: serial 5 goes between 3
        // and 7. ResolveCollider indexes this list with Bullet's child index, so the compound has
        // to follow the same order.
        const auto at =
            std::lower_bound(children.begin(), children.end(), proxy.Serial,
                             [](const ColliderProxy* c, std::uint64_t s) { return c->Serial < s; });
        children.insert(at, &proxy);
        // The compound changes: the body leaves the world until it is rebuilt.
        RemoveBodyFromWorld(*proxy.Body);
        proxy.Body->Dirty = true;
    }
}

// Undoes Attach but leaves the proxy in _colliders and _bySerial, so that Attach can follow at
// once. InCompound and Body are cleared last because the first branch needs them.
void PhysicsWorldImpl::Detach(ColliderProxy& proxy) {
    if (proxy.InCompound && proxy.Body != nullptr) {
        std::erase(proxy.Body->Children, &proxy);
        RemoveBodyFromWorld(*proxy.Body);
        proxy.Body->Dirty = true;
    }
    RemoveObjectOf(proxy);
    proxy.Body = nullptr;
    _ridingStale = true;
    proxy.InCompound = false;
}

void PhysicsWorldImpl::RemoveObjectOf(ColliderProxy& proxy) {
    _rebuildsPending = true;
    // Bullet keeps a plain pointer to the object, so it must leave the world before reset destroys
    // it.
    if (proxy.InWorld && proxy.Object) {
        _world.removeCollisionObject(proxy.Object.get());
    }
    proxy.InWorld = false;
    proxy.Object.reset();
}

// Only membership of the world ends here. The btRigidBody lives on with its pose and velocity, and
// a second call changes nothing more than the pending flag.
void PhysicsWorldImpl::RemoveBodyFromWorld(BodyProxy& proxy) {
    _rebuildsPending = true;
    if (proxy.InWorld) {
        _world.removeRigidBody(proxy.Body.get());
        proxy.InWorld = false;
    }
}

void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
    auto proxy = std::make_unique<BodyProxy>();
    BodyProxy& p = *proxy;
    p.Owner = &rb;
    p.Serial = g_nextSerial++;
    // A btRigidBody needs a shape from the start; the empty one stands in until a real one is
    // built.
    p.Empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, p.Empty.get(), btVector3(0, 0, 0));
    p.Body = std::make_unique<btRigidBody>(info);
    p.Body->setUserIndex(TAG_BODY);
    p.Body->setUserPointer(&p);
    p.Synced = TransformPose(rb.GetTransform());
    p.Body->setWorldTransform(ToBt(p.Synced));
    // With both transforms equal, Bullet sees no motion between them and derives no velocity from
    // the placement.
    p.Body->setInterpolationWorldTransform(ToBt(p.Synced));
    _bodies.push_back(std::move(proxy));
    _writeOrderStale = true;
    _ridingStale = true;
    _rebuildsPending = true;
    rb._proxy = &p;
    rb._world = _owner;
    // Must come before the velocities are set, since it fills in the factors they are multiplied
    // by: a body frozen in X starts with no X velocity.
    ApplySettings(p);
    p.Body->setLinearVelocity(ToBt(rb._velocity) * p.Body->getLinearFactor());
    p.Body->setAngularVelocity(ToBt(rb._angularVelocity) * p.Body->getAngularFactor());

    // Colliders already here that now belong to this body. Only those at or below its object can: the
    // cheap hierarchy test spares a component search up every other collider's parents.
    const Transform& root = rb.GetTransform();
    for (auto& c : _colliders) {
        // FindBodyFor has the last word, so a collider with a nearer body in between keeps that
        // one. Detach and Attach leave _colliders itself alone, which allows calling them inside
        // this loop.
        if (c->Body != &p && c->Owner->GetTransform().IsChildOf(root) && FindBodyFor(*c->Owner) == &p) {
            Detach(*c);
            Attach(*c);
        }
    }
    // Joints that name this body, or sit on its object, get another chance to form.
    MarkJointsReferencing(rb);
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (p == nullptr) {
        return;
    }
    // The velocities go back to the component, so AddBody can resume the motion if the body is
    // registered again.
    rb._velocity = FromBt(p->Body->getLinearVelocity());
    rb._angularVelocity = FromBt(p->Body->getAngularVelocity());
    MarkJointsReferencing(rb);
    RemoveBodyFromWorld(*p);
    // Cleared before the orphans are attached again, so that FindBodyFor passes over this body.
    rb._proxy = nullptr;
    rb._world = nullptr;
    // Its colliders stay: they join another body up the hierarchy or become static.
    std::vector<ColliderProxy*> orphans;
    for (auto& c : _colliders) {
        if (c->Body == p) {
            orphans.push_back(c.get());
        }
    }
    for (ColliderProxy* c : orphans) {
        DropPairsOf(c->Serial);
        // Done by hand in place of Detach, which would edit the children and state of a body about
        // to be destroyed.
        c->InCompound = false;
        c->Body = nullptr;
        RemoveObjectOf(*c);
        Attach(*c);
    }
    // _writeOrder holds plain pointers, so the entry goes before the proxy is destroyed below.
    std::erase(_writeOrder, p);
    _ridingStale = true;
    std::erase_if(_bodies, [p](const auto& b) { return b.get() == p; });
    _writeOrderStale = true;
}

void PhysicsWorldImpl::BodySettingsChanged(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (p == nullptr) {
        return;
    }
    // Read from Bullet before ApplySettings overwrites the flag; this is the only trace of the
    // previous kind.
    const bool wasKinematic = p->Body->isKinematicObject();
    ApplySettings(*p);
    if (wasKinematic != rb._kinematic) {
        // The broadphase keeps pairs by kind of body; a joint holds only dynamic bodies.
        RemoveBodyFromWorld(*p);
        p->Dirty = true;
        MarkJointsReferencing(rb);
        for (auto& c : _colliders) {
            // Colliders of this body outside the compound are its triggers. Their own objects are
            // rebuilt so that their pairs are filtered afresh too.
            if (c->Body == p && !c->InCompound) {
                RemoveObjectOf(*c);
                c->Dirty = true;
            }
        }
    }
}

// Copies all settings of the component onto the Bullet body and may be repeated at will. Inertia
// and sweep radius come from the child shapes, so they are only as good as the shapes built when
// it runs.
void PhysicsWorldImpl::ApplySettings(BodyProxy& p) {
    const Rigidbody& rb = *p.Owner;
    btRigidBody& body = *p.Body;
    int flags = (body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb._kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    const std::uint32_t k = rb._constraints;
    // Frozen axes get factor 0 and free ones 1: with only Z frozen the linear factor is (1, 1, 0).
    auto free = [k](std::uint32_t bit) { return (k & bit) != 0 ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(free(RIGIDBODY_FREEZE_POSITION_X), free(RIGIDBODY_FREEZE_POSITION_Y),
                                   free(RIGIDBODY_FREEZE_POSITION_Z)));
    body.setAngularFactor(btVector3(free(RIGIDBODY_FREEZE_ROTATION_X), free(RIGIDBODY_FREEZE_ROTATION_Y),
                                    free(RIGIDBODY_FREEZE_ROTATION_Z)));
    body.setDamping(ToDamping(rb._drag), ToDamping(rb._angularDrag));
    body.setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    // No gyroscopic term: it would turn bodies out of their plane.
    body.setFlags(rb._useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);

    float inner = 0.0F;
    for (const ColliderProxy* c : p.Children) {
        if (c->InnerRadius > 0.0F) {
            // Zero stands for "none found yet". Inner radii of 0.5 and 0.2 give 0.2, hence a
            // motion threshold of 0.2 and a swept sphere of 0.18. Without any radius both stay 0
            // and sweeping is off.
            inner = inner == 0.0F ? c->InnerRadius : std::min(inner, c->InnerRadius);
        }
    }
    if (rb._kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(rb._mass * 0.1F, rb._mass * 0.1F, rb._mass * 0.1F);
        // A lone shape at the body's origin gives its own inertia. Bullet's compound works from
        // its bounding box, which for a sphere yields 2/3 instead of 2/5 of m * r * r.
        if (p.Children.size() == 1 && p.Children.front()->Placed == Pose{} && p.Children.front()->Shape) {
            p.Children.front()->Shape->calculateLocalInertia(rb._mass, inertia);
        } else if (p.Compound && p.Compound->getNumChildShapes() > 0) {
            p.Compound->calculateLocalInertia(rb._mass, inertia);
        }
        body.setMassProps(rb._mass, inertia);
        body.setCcdMotionThreshold(inner);
        body.setCcdSweptSphereRadius(inner * 0.9F);
        // A body that was kinematic still carries this state, and setActivationState refuses to
        // leave it, so the change has to be forced.
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
        body.activate(true);
    }
    body.updateInertiaTensor();
    // Bullet stores gravity as a force computed from the mass, so this has to follow setMassProps.
    body.setGravity(rb._useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
}

// Takes a finished change of angular velocity, not a torque; Simulate has already applied inertia
// and step length. Frozen axes drop out through the angular factor, and a sleeping body wakes.
void PhysicsWorldImpl::ApplyTorque(BodyProxy& p, btVector3 angularVelocityChange) {
    btRigidBody& body = *p.Body;
    body.setAngularVelocity(body.getAngularVelocity() + angularVelocityChange * body.getAngularFactor());
    body.activate(true);
}

// Only records the joint. JointFormed stays false until a constraint has been made for it.
void PhysicsWorldImpl::AddJoint(CharacterJoint& joint) {
    auto proxy = std::make_unique<JointProxy>();
    proxy->Owner = &joint;
    proxy->Serial = g_nextSerial++;
    joint._proxy = proxy.get();
    joint._world = _owner;
    _joints.push_back(std::move(proxy));
}

void PhysicsWorldImpl::RemoveJoint(CharacterJoint& joint) {
    JointProxy* p = joint._proxy;
    if (p == nullptr) {
        return;
    }
    // The constraint must leave the world before the proxy that owns it is erased.
    if (p->Constraint) {
        _world.removeConstraint(p->Constraint.get());
    }
    joint._proxy = nullptr;
    joint._world = nullptr;
    std::erase_if(_joints, [p](const auto& j) { return j.get() == p; });
}

void PhysicsWorldImpl::JointChanged(CharacterJoint& joint) {
    if (JointProxy* p = joint._proxy) {
        if (p->Constraint) {
            _world.removeConstraint(p->Constraint.get());
            p->Constraint.reset();
        }
        p->A = p->B = nullptr;
        p->Dirty = true;
    }
}

bool PhysicsWorldImpl::JointFormed(const CharacterJoint& joint) const {
    return joint._proxy != nullptr && joint._proxy->Constraint != nullptr;
}

void PhysicsWorldImpl::MarkJointsReferencing(const Rigidbody& rb) {
    for (auto& j : _joints) {
        // The first two tests find joints that could use the body by their present setup. The
        // other two find those whose existing constraint still uses it, even if the joint has been
        // pointed elsewhere since.
        const bool refers = j->Owner->_connectedBody == &rb || &j->Owner->Owner() == &rb.Owner() ||
                            (j->A != nullptr && j->A->Owner == &rb) ||
                            (j->B != nullptr && j->B->Owner == &rb);
        if (refers) {
            if (j->Constraint) {
                _world.removeConstraint(j->Constraint.get());
                j->Constraint.reset();
            }
            // RemoveBody destroys the body's proxy soon after this, so no joint may keep a pointer
            // to it.
            j->A = j->B = nullptr;
            j->Dirty = true;
        }
    }
}

// Removes the collider from the last step's touching pairs: nothing is left to exit, and a contact
// that still exists counts as new.
void PhysicsWorldImpl::DropPairsOf(std::uint64_t serial) {
    std::erase_if(_previous, [serial](const PairRecord& p) { return p.Lo == serial || p.Hi == serial; });
}

}  // namespace Platform

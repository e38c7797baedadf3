#include "platform/engine/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"

namespace Platform {

namespace {

constexpr int TAG_COLLIDER = 1;
constexpr int TAG_BODY = 2;
// Shapes closer than this count as touching (collisions); triggers need a real overlap.
constexpr float CONTACT_OFFSET = 0.01F;
constexpr float MIN_EXTENT = 1e-4F;
constexpr float DEFAULT_BOUNCE_THRESHOLD = 2.0F;
constexpr float SLEEP_LINEAR = 0.1F;
constexpr float SLEEP_ANGULAR = 0.1F;
constexpr float MAX_RAY_DISTANCE = 1e5F;

std::uint64_t g_nextSerial = 1;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.Rotation), ToBt(p.Position));
}

// Drag as a rate (v decays as exp(-drag * t)) to Bullet's per-second damping fraction.
btScalar ToDamping(float drag) {
    if (!(drag > 0.0F)) {
        return 0;
    }
    return std::min(1.0F - std::exp(-drag), 0.9999F);
}

Pose TransformPose(const Transform& t) {
    return {t.Position(), t.Rotation()};
}

ColliderProxy* AsCollider(const btCollisionObject& o) {
    return o.getUserIndex() == TAG_COLLIDER ? static_cast<ColliderProxy*>(o.getUserPointer()) : nullptr;
}
BodyProxy* AsBody(const btCollisionObject& o) {
    return o.getUserIndex() == TAG_BODY ? static_cast<BodyProxy*>(o.getUserPointer()) : nullptr;
}
BodyProxy* AttachedBodyOf(const btCollisionObject& o) {
    if (BodyProxy* b = AsBody(o)) {
        return b;
    }
    ColliderProxy* c = AsCollider(o);
    return c != nullptr ? c->Body : nullptr;
}

std::uint32_t LayerBitsOf(const btCollisionObject& o) {
    if (ColliderProxy* c = AsCollider(o)) {
        return 1U << c->Owner->Owner().Layer();
    }
    if (BodyProxy* b = AsBody(o)) {
        std::uint32_t bits = 0;
        for (const ColliderProxy* child : b->Children) {
            bits |= 1U << child->Owner->Owner().Layer();
        }
        return bits != 0 ? bits : 1U << b->Owner->Owner().Layer();
    }
    return 0;
}

// The collider of a contact point's side: a compound reports the child index.
ColliderProxy* ResolveCollider(const btCollisionObject& o, int index) {
    if (ColliderProxy* c = AsCollider(o)) {
        return c;
    }
    BodyProxy* b = AsBody(o);
    if (b == nullptr || b->Children.empty()) {
        return nullptr;
    }
    if (index >= 0 && index < static_cast<int>(b->Children.size())) {
        return b->Children[static_cast<std::size_t>(index)];
    }
    return b->Children.size() == 1 ? b->Children.front() : nullptr;
}

bool ChildShapesAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    ColliderProxy* ca = PhysicsWorldImpl::ColliderOfShape(a);
    ColliderProxy* cb = PhysicsWorldImpl::ColliderOfShape(b);
    if (ca == nullptr || cb == nullptr) {
        return true;
    }
    return ca->World->LayersCollide(ca->Owner->Owner().Layer(), cb->Owner->Owner().Layer());
}

// Combines the two colliders' materials into the contact.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int /*index0*/,
                  const btCollisionObjectWrapper* w1, int /*part1*/, int /*index1*/) {
    ColliderProxy* c0 = PhysicsWorldImpl::ColliderOfShape(w0->getCollisionShape());
    ColliderProxy* c1 = PhysicsWorldImpl::ColliderOfShape(w1->getCollisionShape());
    if (c0 == nullptr || c1 == nullptr) {
        return false;
    }
    const PhysicMaterial& m0 = c0->Owner->Material();
    const PhysicMaterial& m1 = c1->Owner->Material();
    cp.m_combinedFriction = PhysicMaterial::Combine(m0.DynamicFriction, m0.FrictionCombine,
                                                    m1.DynamicFriction, m1.FrictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(m0.Bounciness, m0.BounceCombine, m1.Bounciness, m1.BounceCombine);
    return false;
}

void InstallGlobalCallbacks() {
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildShapesAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildShapesAllowed;
}

class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, PhysicsWorldImpl& world)
        : btCollisionDispatcher(configuration), _world(world) {
        setNearCallback(&Near);
    }

    // Also consulted by the continuous sweeps, so a filtered pair never stops a fast body.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && PhysicsWorldImpl::StructureAllows(*a, *b) &&
               _world.LayersAllow(*a, *b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && _world.LayersAllow(*a, *b);
    }

private:
    // Layers are read every step: a pair whose layers stopped colliding loses its contact points at once.
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                     const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(dispatcher);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!self._world.LayersAllow(*a, *b)) {
            if (pair.m_algorithm != nullptr) {
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                bool touched = false;
                for (int i = 0; i < manifolds.size(); ++i) {
                    touched = touched || manifolds[i]->getNumContacts() > 0;
                    manifolds[i]->clearManifold();
                }
                if (touched) {
                    // A body resting on what it no longer collides with must not stay asleep there.
                    const_cast<btCollisionObject*>(a)->activate();
                    const_cast<btCollisionObject*>(b)->activate();
                }
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    PhysicsWorldImpl& _world;
};

std::uint64_t SerialOf(const btCollisionObject* o) {
    if (const BodyProxy* b = AsBody(*o)) {
        return b->Serial;
    }
    if (const ColliderProxy* c = AsCollider(*o)) {
        return c->Serial;
    }
    return 0;
}

std::pair<std::uint64_t, std::uint64_t> PairKey(const btPersistentManifold& m) {
    const std::uint64_t a = SerialOf(m.getBody0());
    const std::uint64_t b = SerialOf(m.getBody1());
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// Bullet hands an island's bodies, contacts and joints over in an order that depends on everything else
// in the world. Sorting them by registration makes a body's motion depend only on what it touches, so a
// preview world holding a copy of the playground reproduces the real world's flight exactly.
class OrderedSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override {
        std::stable_sort(
            bodies, bodies + numBodies,
            [](const btCollisionObject* a, const btCollisionObject* b) { return SerialOf(a) < SerialOf(b); });
        std::stable_sort(manifolds, manifolds + numManifolds,
                         [](const btPersistentManifold* a, const btPersistentManifold* b) {
                             const auto ka = PairKey(*a);
                             const auto kb = PairKey(*b);
                             if (ka != kb) {
                                 return ka < kb;
                             }
                             if (a->getNumContacts() != b->getNumContacts()) {
                                 return a->getNumContacts() < b->getNumContacts();
                             }
                             return a->getNumContacts() > 0 &&
                                    a->getContactPoint(0).getDistance() < b->getContactPoint(0).getDistance();
                         });
        std::stable_sort(constraints, constraints + numConstraints,
                         [](const btTypedConstraint* a, const btTypedConstraint* b) {
                             return a->getUserConstraintId() < b->getUserConstraintId();
                         });
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                               constraints, numConstraints, info, debugDrawer,
                                                               dispatcher);
    }
};

// Pairs that can never interact are kept out of the broadphase; layers are checked later, every step.
class OverlapFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PhysicsWorldImpl::StructureAllows(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                                 *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

struct BuiltShape {
    std::unique_ptr<btCollisionShape> Shape;
    float InnerRadius;
};

BuiltShape BuildShape(const ColliderShape& spec, Vector3 scale) {
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (spec.What) {
        case ColliderShape::Kind::Sphere: {
            const float r = std::max(std::fabs(spec.Radius) * std::max({s.x, s.y, s.z}), MIN_EXTENT);
            return {std::make_unique<btSphereShape>(r), r};
        }
        case ColliderShape::Kind::Capsule: {
            const float axes[3] = {s.x, s.y, s.z};
            const int dir = std::clamp(spec.Direction, 0, 2);
            const float radial = std::max(axes[(dir + 1) % 3], axes[(dir + 2) % 3]);
            const float r = std::max(std::fabs(spec.Radius) * radial, MIN_EXTENT);
            const float cylinder = std::max(std::fabs(spec.Height) * axes[dir] - 2.0F * r, 0.0F);
            std::unique_ptr<btCollisionShape> shape;
            if (dir == 0) {
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (dir == 1) {
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            return {std::move(shape), r};
        }
        case ColliderShape::Kind::Box:
        default: {
            const btVector3 half(std::max(std::fabs(spec.Size.x) * s.x * 0.5F, MIN_EXTENT),
                                 std::max(std::fabs(spec.Size.y) * s.y * 0.5F, MIN_EXTENT),
                                 std::max(std::fabs(spec.Size.z) * s.z * 0.5F, MIN_EXTENT));
            auto box = std::make_unique<btBoxShape>(half);
            const float smallest = std::min({half.x(), half.y(), half.z()});
            // A margin larger than the box would turn thin walls inside out.
            box->setMargin(std::min(0.04F, smallest * 0.5F));
            return {std::move(box), smallest};
        }
    }
}

// The collider's pose relative to its body: the local transforms from the collider's object up to the
// body's object, then the body's own scale.
Pose PoseInBody(const Collider& collider, const Rigidbody& body) {
    const GameObject* bodyObject = &body.Owner();
    Vector3 point = collider.Center();
    Quaternion rotation;
    for (const GameObject* o = &collider.Owner(); o != nullptr && o != bodyObject; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        point = t.LocalPosition() + t.LocalRotation() * Vector3::Scale(t.LocalScale(), point);
        rotation = t.LocalRotation() * rotation;
    }
    return {Vector3::Scale(bodyObject->GetTransform().LossyScale(), point), rotation};
}

Pose WorldPoseOf(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    return {t.TransformPoint(collider.Center()), t.Rotation()};
}

int DepthOf(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.Parent(); p != nullptr; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner)
    : _owner(&owner),
      _dispatcher(std::make_unique<Dispatcher>(&_configuration, *this)),
      _solver(std::make_unique<OrderedSolver>()),
      _filter(std::make_unique<OverlapFilter>()),
      _world(_dispatcher.get(), &_broadphase, _solver.get(), &_configuration),
      _gravity(PhysicsWorld::DefaultGravity()) {
    InstallGlobalCallbacks();
    _world.getPairCache()->setOverlapFilterCallback(_filter.get());
    _world.setForceUpdateAllAabbs(false);
    _world.setGravity(ToBt(_gravity));
    _world.getSolverInfo().m_restitutionVelocityThreshold = DEFAULT_BOUNCE_THRESHOLD;
    // Each island on its own: batching islands would couple their solver runs.
    _world.getSolverInfo().m_minimumSolverBatchSize = 1;
    for (int a = 0; a < LAYER_COUNT; ++a) {
        for (int b = 0; b < LAYER_COUNT; ++b) {
            if (PhysicsWorld::DefaultLayersCollide(a, b)) {
                _layerMask[static_cast<std::size_t>(a)] |= 1U << b;
            }
        }
    }
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components outliving the world must not point into it.
    for (auto& j : _joints) {
        if (j->Constraint) {
            _world.removeConstraint(j->Constraint.get());
        }
        j->Owner->_proxy = nullptr;
        j->Owner->_world = nullptr;
    }
    for (auto& c : _colliders) {
        if (c->InWorld && c->Object) {
            _world.removeCollisionObject(c->Object.get());
        }
        c->Owner->_proxy = nullptr;
        c->Owner->_world = nullptr;
    }
    for (auto& b : _bodies) {
        if (b->InWorld) {
            _world.removeRigidBody(b->Body.get());
        }
        b->Owner->_proxy = nullptr;
        b->Owner->_world = nullptr;
    }
}

ColliderProxy* PhysicsWorldImpl::ColliderOfShape(const btCollisionShape* shape) {
    return shape != nullptr ? static_cast<ColliderProxy*>(shape->getUserPointer()) : nullptr;
}

bool PhysicsWorldImpl::StructureAllows(const btCollisionObject& a, const btCollisionObject& b) {
    BodyProxy* ba = AttachedBodyOf(a);
    BodyProxy* bb = AttachedBodyOf(b);
    if (ba == nullptr && bb == nullptr) {
        return false;
    }
    if (ba == bb) {
        return false;
    }
    const bool trigger = a.hasContactResponse() == false || b.hasContactResponse() == false;
    if (!trigger) {
        const bool dynamicA = AsBody(a) != nullptr && !a.isStaticOrKinematicObject();
        const bool dynamicB = AsBody(b) != nullptr && !b.isStaticOrKinematicObject();
        if (!dynamicA && !dynamicB) {
            return false;
        }
    }
    return true;
}

bool PhysicsWorldImpl::LayersAllow(const btCollisionObject& a, const btCollisionObject& b) const {
    const std::uint32_t bitsA = LayerBitsOf(a);
    const std::uint32_t bitsB = LayerBitsOf(b);
    std::uint32_t reach = 0;
    for (std::uint32_t bits = bitsA; bits != 0; bits &= bits - 1) {
        reach |= _layerMask[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    return (reach & bitsB) != 0;
}

void PhysicsWorldImpl::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _world.setGravity(ToBt(gravity));
    for (auto& b : _bodies) {
        if (!b->InWorld) {
            ApplySettings(*b);
        }
    }
}

void PhysicsWorldImpl::SetLayerCollision(int a, int b, bool collide) {
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (collide) {
        _layerMask[ua] |= 1U << b;
        _layerMask[ub] |= 1U << a;
    } else {
        _layerMask[ua] &= ~(1U << b);
        _layerMask[ub] &= ~(1U << a);
    }
}

int PhysicsWorldImpl::JointCount() const {
    return static_cast<int>(std::count_if(_joints.begin(), _joints.end(),
                                          [](const auto& j) { return j->Constraint != nullptr; }));
}

// ---- registration ----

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
    ColliderProxy& ref = *proxy;
    _bySerial[ref.Serial] = &ref;
    _colliders.push_back(std::move(proxy));
    collider._proxy = &ref;
    collider._world = _owner;
    Attach(ref);
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider._proxy;
    if (proxy == nullptr) {
        return;
    }
    DropPairsOf(proxy->Serial);
    Detach(*proxy);
    _bySerial.erase(proxy->Serial);
    collider._proxy = nullptr;
    collider._world = nullptr;
    std::erase_if(_colliders, [proxy](const auto& p) { return p.get() == proxy; });
}

void PhysicsWorldImpl::ColliderChanged(Collider& collider) {
    ColliderProxy* proxy = collider._proxy;
    if (proxy == nullptr) {
        return;
    }
    if (proxy->Trigger != collider.IsTrigger()) {
        DropPairsOf(proxy->Serial);
    }
    Detach(*proxy);
    Attach(*proxy);
}

void PhysicsWorldImpl::Attach(ColliderProxy& proxy) {
    const Collider& collider = *proxy.Owner;
    proxy.Trigger = collider.IsTrigger();
    proxy.Body = FindBodyFor(collider);
    proxy.Parent = collider.Owner().Parent();
    proxy.Scale = collider.GetTransform().LossyScale();
    proxy.InCompound = proxy.Body != nullptr && !proxy.Trigger;
    proxy.Dirty = true;
    if (proxy.InCompound) {
        auto& children = proxy.Body->Children;
        const auto at =
            std::lower_bound(children.begin(), children.end(), proxy.Serial,
                             [](const ColliderProxy* c, std::uint64_t s) { return c->Serial < s; });
        children.insert(at, &proxy);
        // The compound changes: the body leaves the world until it is rebuilt.
        RemoveBodyFromWorld(*proxy.Body);
        proxy.Body->Dirty = true;
    }
}

void PhysicsWorldImpl::Detach(ColliderProxy& proxy) {
    if (proxy.InCompound && proxy.Body != nullptr) {
        std::erase(proxy.Body->Children, &proxy);
        RemoveBodyFromWorld(*proxy.Body);
        proxy.Body->Dirty = true;
    }
    RemoveObjectOf(proxy);
    proxy.Body = nullptr;
    proxy.InCompound = false;
}

void PhysicsWorldImpl::RemoveObjectOf(ColliderProxy& proxy) {
    if (proxy.InWorld && proxy.Object) {
        _world.removeCollisionObject(proxy.Object.get());
    }
    proxy.InWorld = false;
    proxy.Object.reset();
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyProxy& proxy) {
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
    p.Empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, p.Empty.get(), btVector3(0, 0, 0));
    p.Body = std::make_unique<btRigidBody>(info);
    p.Body->setUserIndex(TAG_BODY);
    p.Body->setUserPointer(&p);
    p.Synced = TransformPose(rb.GetTransform());
    p.Body->setWorldTransform(ToBt(p.Synced));
    p.Body->setInterpolationWorldTransform(ToBt(p.Synced));
    _bodies.push_back(std::move(proxy));
    rb._proxy = &p;
    rb._world = _owner;
    ApplySettings(p);
    p.Body->setLinearVelocity(ToBt(rb._velocity) * p.Body->getLinearFactor());
    p.Body->setAngularVelocity(ToBt(rb._angularVelocity) * p.Body->getAngularFactor());

    // Colliders already here that now belong to this body.
    for (auto& c : _colliders) {
        if (FindBodyFor(*c->Owner) == &p && c->Body != &p) {
            Detach(*c);
            Attach(*c);
        }
    }
    MarkJointsReferencing(rb);
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (p == nullptr) {
        return;
    }
    rb._velocity = FromBt(p->Body->getLinearVelocity());
    rb._angularVelocity = FromBt(p->Body->getAngularVelocity());
    MarkJointsReferencing(rb);
    RemoveBodyFromWorld(*p);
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
        c->InCompound = false;
        c->Body = nullptr;
        RemoveObjectOf(*c);
        Attach(*c);
    }
    std::erase(_writeOrder, p);
    std::erase_if(_bodies, [p](const auto& b) { return b.get() == p; });
}

void PhysicsWorldImpl::BodySettingsChanged(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (p == nullptr) {
        return;
    }
    const bool wasKinematic = p->Body->isKinematicObject();
    ApplySettings(*p);
    if (wasKinematic != rb._kinematic) {
        // The broadphase keeps pairs by kind of body; a joint holds only dynamic bodies.
        RemoveBodyFromWorld(*p);
        p->Dirty = true;
        MarkJointsReferencing(rb);
        for (auto& c : _colliders) {
            if (c->Body == p && !c->InCompound) {
                RemoveObjectOf(*c);
                c->Dirty = true;
            }
        }
    }
}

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
        if (p.Children.size() == 1 && p.Children.front()->Placed == Pose{} && p.Children.front()->Shape) {
            p.Children.front()->Shape->calculateLocalInertia(rb._mass, inertia);
        } else if (p.Compound && p.Compound->getNumChildShapes() > 0) {
            p.Compound->calculateLocalInertia(rb._mass, inertia);
        }
        body.setMassProps(rb._mass, inertia);
        body.setCcdMotionThreshold(inner);
        body.setCcdSweptSphereRadius(inner * 0.9F);
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
        body.activate(true);
    }
    body.updateInertiaTensor();
    body.setGravity(rb._useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
}

void PhysicsWorldImpl::ApplyTorque(BodyProxy& p, btVector3 angularVelocityChange) {
    btRigidBody& body = *p.Body;
    body.setAngularVelocity(body.getAngularVelocity() + angularVelocityChange * body.getAngularFactor());
    body.activate(true);
}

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
        const bool refers = j->Owner->_connectedBody == &rb || &j->Owner->Owner() == &rb.Owner() ||
                            (j->A != nullptr && j->A->Owner == &rb) ||
                            (j->B != nullptr && j->B->Owner == &rb);
        if (refers) {
            if (j->Constraint) {
                _world.removeConstraint(j->Constraint.get());
                j->Constraint.reset();
            }
            j->A = j->B = nullptr;
            j->Dirty = true;
        }
    }
}

void PhysicsWorldImpl::DropPairsOf(std::uint64_t serial) {
    std::erase_if(_previous, [serial](const PairRecord& p) { return p.Lo == serial || p.Hi == serial; });
}

// ---- stepping ----

void PhysicsWorldImpl::CheckColliders() {
    // Re-parented colliders may belong to another body now; rescaled ones need a new shape.
    std::vector<ColliderProxy*> moved;
    for (auto& c : _colliders) {
        const GameObject& o = c->Owner->Owner();
        if (o.Parent() != c->Parent) {
            moved.push_back(c.get());
            continue;
        }
        if (o.GetTransform().LossyScale() != c->Scale) {
            c->Scale = o.GetTransform().LossyScale();
            c->Dirty = true;
            if (c->InCompound && c->Body != nullptr) {
                RemoveBodyFromWorld(*c->Body);
                c->Body->Dirty = true;
            }
        }
    }
    // A collider on a child object may have moved relative to its body.
    for (auto& c : _colliders) {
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
                std::find(body.Children.begin(), body.Children.end(), c.get()) - body.Children.begin();
            body.Compound->updateChildTransform(static_cast<int>(index), ToBt(inBody));
        } else {
            RemoveBodyFromWorld(body);
            body.Dirty = true;
        }
    }
    for (ColliderProxy* c : moved) {
        if (c->Body != nullptr && c->Body != FindBodyFor(*c->Owner)) {
            DropPairsOf(c->Serial);
        }
        Detach(*c);
        Attach(*c);
    }
}

void PhysicsWorldImpl::FlushShapes() {
    // New objects enter Bullet in registration order, bodies and colliders alike: the order decides
    // which side of a pair is first, and so the exact numbers of its contacts.
    struct Pending {
        std::uint64_t Serial;
        BodyProxy* Body;
        ColliderProxy* Collider;
    };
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
    _writeOrder.clear();
    for (auto& b : _bodies) {
        b->Depth = DepthOf(b->Owner->Owner());
        _writeOrder.push_back(b.get());
    }
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [](const BodyProxy* a, const BodyProxy* b) { return a->Depth < b->Depth; });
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

void PhysicsWorldImpl::SyncFromTransforms() {
    for (BodyProxy* p : _writeOrder) {
        btRigidBody& body = *p->Body;
        const Pose now = TransformPose(p->Owner->GetTransform());
        if (p->MovePending && p->Owner->_kinematic) {
            // Only the current pose moves: the kinematic velocity comes from the motion over the step.
            body.setWorldTransform(ToBt(p->MoveTarget));
            body.activate(true);
            continue;
        }
        p->MovePending = false;
        if (now != p->Synced) {
            const btTransform t = ToBt(now);
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
            body.activate(true);
            p->Synced = now;
        }
    }
    for (auto& c : _colliders) {
        if (c->InCompound) {
            continue;
        }
        const Pose now = WorldPoseOf(*c->Owner);
        if (now != c->Placed && c->Object) {
            c->Placed = now;
            c->Object->setWorldTransform(ToBt(now));
            c->Object->setInterpolationWorldTransform(ToBt(now));
            _world.updateSingleAabb(c->Object.get());
        }
    }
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

void PhysicsWorldImpl::PrepareQuery() {
    CheckColliders();
    FlushShapes();
    SyncFromTransforms();
    FlushJoints();
}

void PhysicsWorldImpl::Simulate(float deltaSeconds) {
    if (!(deltaSeconds > 0.0F) || !std::isfinite(deltaSeconds)) {
        return;
    }
    if (_dispatching) {
        Log::Error("PhysicsWorld::Simulate called from a contact callback of the same world; step skipped");
        return;
    }
    PrepareQuery();
    for (BodyProxy* p : _writeOrder) {
        btRigidBody& body = *p->Body;
        p->VelocityBefore = body.getLinearVelocity();
        if (!p->PendingTorque.isZero() || !p->PendingAngularAcceleration.isZero()) {
            if (!p->Owner->_kinematic) {
                ApplyTorque(
                    *p, (body.getInvInertiaTensorWorld() * p->PendingTorque + p->PendingAngularAcceleration) *
                            deltaSeconds);
            }
            p->PendingTorque.setZero();
            p->PendingAngularAcceleration.setZero();
        }
    }
    _world.stepSimulation(deltaSeconds, 0, deltaSeconds);
    ++_steps;
    _aabbsStale = true;
    WriteBack();

    std::vector<PairRecord> current;
    GatherPairs(current);
    RaiseEvents(std::move(current));
}

void PhysicsWorldImpl::WriteBack() {
    std::vector<BodyProxy*> written;
    written.reserve(_writeOrder.size());
    for (BodyProxy* p : _writeOrder) {
        btRigidBody& body = *p->Body;
        Transform& t = p->Owner->GetTransform();
        if (p->Owner->_kinematic) {
            if (p->MovePending) {
                t.SetPositionAndRotation(p->MoveTarget.Position, p->MoveTarget.Rotation);
                p->MovePending = false;
                written.push_back(p);
            }
            continue;
        }
        // The plane holds exactly even where the solver or a direct velocity write leaks a component.
        const btVector3& lf = body.getLinearFactor();
        const btVector3& af = body.getAngularFactor();
        if (lf.x() == 0 || lf.y() == 0 || lf.z() == 0) {
            body.setLinearVelocity(body.getLinearVelocity() * lf);
        }
        if (af.x() == 0 || af.y() == 0 || af.z() == 0) {
            body.setAngularVelocity(body.getAngularVelocity() * af);
        }
        const btTransform& w = body.getWorldTransform();
        t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
        written.push_back(p);
    }
    // Read back after every write: a parent's write moves its children's Transforms.
    for (BodyProxy* p : written) {
        p->Synced = TransformPose(p->Owner->GetTransform());
    }
}

void PhysicsWorldImpl::GatherPairs(std::vector<PairRecord>& pairs) {
    struct Point {
        ColliderProxy* A;
        ColliderProxy* B;
        ContactPoint Contact;
        Vector3 Impulse;
    };
    std::vector<Point> points;
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) {
            continue;
        }
        const btCollisionObject& o0 = *m->getBody0();
        const btCollisionObject& o1 = *m->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderProxy* c0 = ResolveCollider(o0, pt.m_index0);
            ColliderProxy* c1 = ResolveCollider(o1, pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                continue;
            }
            const bool trigger = c0->Trigger || c1->Trigger;
            if (pt.getDistance() > (trigger ? 0.0F : CONTACT_OFFSET)) {
                continue;
            }
            if (!LayersCollide(c0->Owner->Owner().Layer(), c1->Owner->Owner().Layer())) {
                continue;
            }
            // Bullet's normal points from body 1 to body 0; ours from B to A, A having the lower serial.
            const bool flip = c0->Serial > c1->Serial;
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (flip) {
                normal = -normal;
            }
            Point p{flip ? c1 : c0, flip ? c0 : c1, {}, {}};
            p.Contact.Point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            p.Contact.Normal = normal;
            p.Contact.Separation = pt.getDistance();
            p.Contact.ThisCollider = p.A->Owner;
            p.Contact.OtherCollider = p.B->Owner;
            p.Impulse = normal * (trigger ? 0.0F : pt.getAppliedImpulse());
            points.push_back(p);
        }
    }
    std::stable_sort(points.begin(), points.end(), [](const Point& x, const Point& y) {
        return x.A->Serial != y.A->Serial ? x.A->Serial < y.A->Serial : x.B->Serial < y.B->Serial;
    });
    for (const Point& p : points) {
        if (pairs.empty() || pairs.back().A != p.A || pairs.back().B != p.B) {
            PairRecord r;
            r.Lo = p.A->Serial;
            r.Hi = p.B->Serial;
            r.A = p.A;
            r.B = p.B;
            r.Trigger = p.A->Trigger || p.B->Trigger;
            pairs.push_back(std::move(r));
        }
        PairRecord& r = pairs.back();
        if (!r.Trigger) {
            r.Contacts.push_back(p.Contact);
        }
        r.Impulse += p.Impulse;
    }
}

void PhysicsWorldImpl::RaiseEvents(std::vector<PairRecord> current) {
    std::vector<Event> events;
    auto before = _previous.begin();
    auto velocityOf = [](const ColliderProxy* c) {
        return c->Body != nullptr ? FromBt(c->Body->VelocityBefore) : Vector3::Zero();
    };
    auto less = [](const PairRecord& x, const PairRecord& y) {
        return x.Lo != y.Lo ? x.Lo < y.Lo : x.Hi < y.Hi;
    };
    std::vector<Event> exits;
    for (const PairRecord& now : current) {
        while (before != _previous.end() && less(*before, now)) {
            exits.push_back({Phase::Exit, *before, {}});
            ++before;
        }
        Phase phase = Phase::Enter;
        if (before != _previous.end() && !less(now, *before)) {
            phase = before->Trigger == now.Trigger ? Phase::Stay : Phase::Enter;
            ++before;
        }
        events.push_back({phase, now, velocityOf(now.A) - velocityOf(now.B)});
    }
    for (; before != _previous.end(); ++before) {
        exits.push_back({Phase::Exit, *before, {}});
    }
    for (Event& e : exits) {
        e.Pair.Contacts.clear();
        e.Pair.Impulse = {};
        events.push_back(std::move(e));
    }
    // The new pair set is in place before any callback can drop pairs from it.
    _previous = std::move(current);
    for (PairRecord& p : _previous) {
        p.Contacts.clear();
        p.Contacts.shrink_to_fit();
    }

    _dispatching = true;
    try {
        for (const Event& e : events) {
            Deliver(e, true);
            Deliver(e, false);
        }
    } catch (...) {
        _dispatching = false;
        throw;
    }
    _dispatching = false;
}

void PhysicsWorldImpl::Deliver(const Event& e, bool fromA) {
    const std::uint64_t self = fromA ? e.Pair.Lo : e.Pair.Hi;
    const std::uint64_t otherSerial = fromA ? e.Pair.Hi : e.Pair.Lo;
    if (!Alive(self) || !Alive(otherSerial)) {
        return;
    }
    ColliderProxy* me = _bySerial.at(self);
    ColliderProxy* other = _bySerial.at(otherSerial);
    Collider& meCollider = *me->Owner;
    Collider& otherCollider = *other->Owner;

    Collision collision;
    if (!e.Pair.Trigger) {
        collision.Collider = &otherCollider;
        collision.Rigidbody = other->Body != nullptr ? other->Body->Owner : nullptr;
        collision.GameObject = &otherCollider.Owner();
        collision.Contacts = e.Pair.Contacts;
        const float sign = fromA ? 1.0F : -1.0F;
        for (ContactPoint& c : collision.Contacts) {
            c.Normal = c.Normal * sign;
            c.ThisCollider = &meCollider;
            c.OtherCollider = &otherCollider;
        }
        collision.RelativeVelocity = e.RelativeVelocity * sign;
        collision.Impulse = e.Pair.Impulse * sign;
    }

    std::vector<GameObject*> receivers{&meCollider.Owner()};
    if (me->Body != nullptr && &me->Body->Owner->Owner() != &meCollider.Owner()) {
        receivers.push_back(&me->Body->Owner->Owner());
    }
    for (GameObject* object : receivers) {
        std::vector<Component*> components;
        components.reserve(object->Components().size());
        for (const auto& c : object->Components()) {
            components.push_back(c.get());
        }
        for (Component* c : components) {
            // A callback may have switched off or moved either collider or this object.
            if (!Alive(self) || !Alive(otherSerial)) {
                return;
            }
            if (object->IsDestroyPending() || !c->IsActiveAndEnabled()) {
                continue;
            }
            if (e.Pair.Trigger) {
                switch (e.When) {
                    case Phase::Enter:
                        ComponentEvents::TriggerEnter(*c, otherCollider);
                        break;
                    case Phase::Stay:
                        ComponentEvents::TriggerStay(*c, otherCollider);
                        break;
                    case Phase::Exit:
                        ComponentEvents::TriggerExit(*c, otherCollider);
                        break;
                }
            } else {
                switch (e.When) {
                    case Phase::Enter:
                        ComponentEvents::CollisionEnter(*c, collision);
                        break;
                    case Phase::Stay:
                        ComponentEvents::CollisionStay(*c, collision);
                        break;
                    case Phase::Exit:
                        ComponentEvents::CollisionExit(*c, collision);
                        break;
                }
            }
        }
    }
}

// ---- queries ----

namespace {

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), _mask(mask), _triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ColliderProxy* c = AsCollider(o)) {
            return (_triggers || !c->Trigger) && Accepts(*c);
        }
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
            return m_closestHitFraction;
        }
        Hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    ColliderProxy* Hit = nullptr;

private:
    bool Accepts(const ColliderProxy& c) const { return ((_mask >> c.Owner->Owner().Layer()) & 1U) != 0; }

    std::uint32_t _mask;
    bool _triggers;
};

}  // namespace

bool PhysicsWorldImpl::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                               RaycastHit* hit, bool hitTriggers) {
    const Vector3 dir = direction.Normalized();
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
        hit->Distance = callback.m_closestHitFraction * distance;
        hit->Collider = callback.Hit->Owner;
        hit->Rigidbody = callback.Hit->Body != nullptr ? callback.Hit->Body->Owner : nullptr;
    }
    return true;
}

}  // namespace Platform

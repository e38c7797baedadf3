/*
 * Runs the simulation step and decides which objects may touch. Simulate brings component changes
 * and moved Transforms into Bullet, applies pending torques, advances one step, writes the poses
 * back and then raises events from the touching pairs. Filtering happens in stages: structure when
 * a pair enters the broadphase, layers per object pair at each step, and layers again per pair of
 * child shapes. WriteBack and SyncFromTransforms share the Synced pose and its stamp, by which the
 * engine's own writes are told apart from moves made by game code.
 */
#include "platform/engine/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsBridge.h"
#include "platform/engine/PhysicsShapes.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"

namespace Platform {

using namespace PhysicsBridge;

namespace {

constexpr float DEFAULT_BOUNCE_THRESHOLD = 2.0F;

// For a collider's own object this is the body it rides on, such as a trigger on a moving body.
// Null means the object is static.
BodyProxy* AttachedBodyOf(const btCollisionObject& o) {
    if (BodyProxy* b = AsBody(o)) {
        return b;
    }
    ColliderProxy* c = AsCollider(o);
    return c != nullptr ? c->Body : nullptr;
}

// Collects one bit per layer in use: a body with children on layers 2 and 5 gives 0x24. A body
// without children counts with the layer of its own object. An unknown object gives 0, which
// LayersAllow turns into a refusal.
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

// LayersAllow lets a whole body through when any one of its children may collide. This test then
// drops the child pairs whose own layers do not, so that a child cannot collide by way of its
// sibling's layer. Shapes without a collider are not filtered.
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
    // Without both colliders the point keeps the friction and restitution Bullet has already
    // combined.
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

void NoProfileEnter(const char* /*zone*/) {}
void NoProfileLeave() {}

// Bullet's hooks are global to the process. Every world installs the same functions, so doing it
// again for each one changes nothing.
void InstallGlobalCallbacks() {
    // Bullet's own zone timer is never read here, and on a small world it costs as much as a
    // tenth of a step.
    btSetCustomEnterProfileZoneFunc(&NoProfileEnter);
    btSetCustomLeaveProfileZoneFunc(&NoProfileLeave);
    // Bullet calls this only when one of the two objects carries the custom material flag, which
    // ApplySettings sets on every body.
    gContactAddedCallback = &ContactAdded;
    // Bullet has separate algorithms for compound against single shape and compound against
    // compound, each with its own hook.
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
        // The cast holds because Near is installed only by Dispatcher's constructor, on itself.
        auto& self = static_cast<Dispatcher&>(dispatcher);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // The pair stays in the broadphase, so once its layers collide again it needs no new
        // overlap to come back.
        if (!self._world.LayersAllow(*a, *b)) {
            if (pair.m_algorithm != nullptr) {
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                bool touched = false;
                for (int i = 0; i < manifolds.size(); ++i) {
                    // The contacts have to be counted before clearManifold drops them.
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

// The smaller serial comes first, so the key is the same whichever way round Bullet stored the two
// bodies.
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
        // The arrays are sorted in place, before the base class reads them. Equal entries keep the
        // order Bullet gave them.
        StableSort(bodies, bodies + numBodies, [](const btCollisionObject* a, const btCollisionObject* b) {
            return SerialOf(a) < SerialOf(b);
        });
        StableSort(manifolds, manifolds + numManifolds,
                   [](const btPersistentManifold* a, const btPersistentManifold* b) {
                       const auto ka = PairKey(*a);
                       const auto kb = PairKey(*b);
                       if (ka != kb) {
                           return ka < kb;
                       }
                       // Two bodies can share more than one manifold, and then the key alone does
                       // not order them. The contact count decides next, then the distance of the
                       // first point.
                       if (a->getNumContacts() != b->getNumContacts()) {
                           return a->getNumContacts() < b->getNumContacts();
                       }
                       // Both counts are equal here, so one test is enough to avoid reading a
                       // first point from empty manifolds.
                       return a->getNumContacts() > 0 &&
                              a->getContactPoint(0).getDistance() < b->getContactPoint(0).getDistance();
                   });
        StableSort(constraints, constraints + numConstraints,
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
        // Bullet asks when it creates a pair and then keeps the answer. That is why a body that
        // changes between kinematic and dynamic is taken out of the world: its pairs have to be
        // put to this test again.
        return PhysicsWorldImpl::StructureAllows(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                                 *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

}  // namespace

// Finds the collider behind a contact or hit. An object of its own names its collider directly;
// for a body, the index selects the compound child. An index out of range, such as -1, is resolved
// only when the body has a single child, since with several the choice would be a guess.
ColliderProxy* PhysicsBridge::ResolveCollider(const btCollisionObject& o, int index) {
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

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner)
    : _owner(&owner),
      _dispatcher(std::make_unique<Dispatcher>(&_configuration, *this)),
      _solver(std::make_unique<OrderedSolver>()),
      _filter(std::make_unique<OverlapFilter>()),
      _world(_dispatcher.get(), &_broadphase, _solver.get(), &_configuration),
      _gravity(PhysicsWorld::DefaultGravity()) {
    InstallGlobalCallbacks();
    _world.getPairCache()->setOverlapFilterCallback(_filter.get());
    // Bullet then refreshes only the bounding boxes of active objects, so code that moves an
    // object by hand must call updateSingleAabb itself.
    _world.setForceUpdateAllAabbs(false);
    _world.setGravity(ToBt(_gravity));
    _world.getSolverInfo().m_restitutionVelocityThreshold = DEFAULT_BOUNCE_THRESHOLD;
    // Each island on its own: batching islands would couple their solver runs.
    _world.getSolverInfo().m_minimumSolverBatchSize = 1;
    // A copy taken once; from here on the world's matrix changes only through its own
    // SetLayerCollision.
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

// Says whether two objects could ever interact, whatever their layers. Two static colliders
// cannot, nor can parts of the same body. Solid pairs also need a dynamic body: a kinematic
// platform against a static wall is refused, while the same platform against a trigger passes.
bool PhysicsWorldImpl::StructureAllows(const btCollisionObject& a, const btCollisionObject& b) {
    BodyProxy* ba = AttachedBodyOf(a);
    BodyProxy* bb = AttachedBodyOf(b);
    if (ba == nullptr && bb == nullptr) {
        return false;
    }
    if (ba == bb) {
        return false;
    }
    // An object without contact response is a trigger. It only reports, so it needs no dynamic
    // partner.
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
    // Each round takes the lowest set bit and then clears it: 0x24 reads rows 2 and 5. The matrix
    // is symmetric, so looking from one side is enough.
    for (std::uint32_t bits = bitsA; bits != 0; bits &= bits - 1) {
        reach |= _layerMask[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    return (reach & bitsB) != 0;
}

void PhysicsWorldImpl::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _world.setGravity(ToBt(gravity));
    // Bullet hands the new gravity only to bodies in its world. Those taken out for a rebuild
    // receive it through ApplySettings.
    for (auto& b : _bodies) {
        if (!b->InWorld) {
            ApplySettings(*b);
        }
    }
}

// Expects layers in 0..31, which PhysicsWorld has checked. Writing both rows keeps the symmetry
// that LayersAllow relies on.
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

// Counts the constraints that exist now; a registered joint still waiting for its constraint is
// left out.
int PhysicsWorldImpl::JointCount() const {
    return static_cast<int>(std::count_if(_joints.begin(), _joints.end(),
                                          [](const auto& j) { return j->Constraint != nullptr; }));
}

// ---- stepping ----

void PhysicsWorldImpl::PrepareQuery() {
    // The order matters: SyncCollider relies on the result of this query's collider check, and
    // joints come last, when the bodies already stand at their current poses.
    CheckColliders();
    FlushShapes();
    SyncFromTransforms();
    FlushJoints();
}

void PhysicsWorldImpl::Simulate(float deltaSeconds) {
    // The negated test also stops NaN, and isfinite stops infinity, either of which would spread
    // through every pose.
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
        // Has to be saved now, because the step overwrites it.
        p->VelocityBefore = body.getLinearVelocity();
        if (!p->PendingTorque.isZero() || !p->PendingAngularAcceleration.isZero()) {
            if (!p->Owner->_kinematic) {
                // Inverse inertia turns torque into angular acceleration, the direct acceleration
                // is added, and the step length makes it a velocity change. With inverse inertia
                // 2, torque 3, acceleration 4 and a step of 0.02 this is (6 + 4) * 0.02 = 0.2
                // rad/s.
                ApplyTorque(
                    *p, (body.getInvInertiaTensorWorld() * p->PendingTorque + p->PendingAngularAcceleration) *
                            deltaSeconds);
            }
            // Cleared for kinematic bodies as well, so that nothing piles up and bursts out when
            // the body becomes dynamic.
            p->PendingTorque.setZero();
            p->PendingAngularAcceleration.setZero();
        }
    }
    // With zero substeps Bullet takes one step of exactly this length and carries no remainder
    // into the next call.
    _world.stepSimulation(deltaSeconds, 0, deltaSeconds);
    ++_steps;
    // Bullet computes bounding boxes before it moves the bodies, so after the step they lag behind
    // the poses.
    _aabbsStale = true;
    // Comes before the events, so callbacks see Transforms that already hold the new poses.
    WriteBack();

    std::vector<PairRecord> current;
    GatherPairs(current);
    RaiseEvents(std::move(current));
}

void PhysicsWorldImpl::WriteBack() {
    // A member serves as the buffer, so its memory is reused from step to step.
    std::vector<BodyProxy*>& written = _written;
    written.clear();
    for (BodyProxy* p : _writeOrder) {
        btRigidBody& body = *p->Body;
        Transform& t = p->Owner->GetTransform();
        if (p->Owner->_kinematic) {
            // The Transform of a kinematic body belongs to the game and is written only to
            // complete a requested move.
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
        // Multiplying by the factor clears just the frozen axes: a velocity of (3, 2, 0.01) with
        // factor (1, 1, 0) becomes (3, 2, 0).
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
    const std::uint64_t stamp = Transform::CurrentStamp();
    for (BodyProxy* p : written) {
        // Takes the pose as the Transform reports it, not as Bullet gave it. Passing through
        // parent transforms can round it, and SyncFromTransforms compares exactly, so the
        // difference would look like a teleport.
        p->Synced = TransformPose(p->Owner->GetTransform());
        // The stamp was taken after the last write, so the writes of this step do not count as
        // changes.
        p->SyncedStamp = stamp;
    }
    _quietAfter = stamp;
}

void PhysicsWorldImpl::SyncFromTransforms() {
    // A pose is recomputed only where a transform on its chain changed since it was last found current.
    const std::uint64_t stamp = Transform::CurrentStamp();
    for (BodyProxy* p : _writeOrder) {
        btRigidBody& body = *p->Body;
        if (p->MovePending && p->Owner->_kinematic) {
            // Only the current pose moves: the kinematic velocity comes from the motion over the step.
            body.setWorldTransform(ToBt(p->MoveTarget));
            body.activate(true);
            continue;
        }
        // Reached with a move pending only if the body is no longer kinematic; the old request is
        // dropped.
        p->MovePending = false;
        const Transform& transform = p->Owner->GetTransform();
        if (!transform.ChangedSince(p->SyncedStamp)) {
            continue;
        }
        const Pose now = TransformPose(transform);
        // A stamp can advance without a change of pose, for example when an object is moved away
        // and back. Such a body is not woken.
        if (now != p->Synced) {
            const btTransform t = ToBt(now);
            body.setWorldTransform(t);
            // Setting this transform too makes it a jump: Bullet finds no distance travelled and
            // derives no speed from it.
            body.setInterpolationWorldTransform(t);
            body.activate(true);
            // A ray before the next step must find it where it now is.
            _world.updateSingleAabb(&body);
            p->Synced = now;
        }
        p->SyncedStamp = stamp;
    }
    // When only riders can have moved, the walk is limited to _riding; otherwise every collider is
    // looked at.
    if (_onlyRidersMoved) {
        for (ColliderProxy* c : _riding) {
            SyncCollider(*c, stamp);
        }
    } else {
        for (auto& c : _colliders) {
            SyncCollider(*c, stamp);
        }
    }
}

void PhysicsWorldImpl::SyncCollider(ColliderProxy& c, std::uint64_t stamp) {
    // Shapes inside a compound move with their body and have no pose of their own to update.
    if (c.InCompound) {
        return;
    }
    // Found unchanged since CheckedStamp by this query's collider check, so unchanged since any
    // later stamp too: no second walk up its parents.
    const bool quiet = c.QuietCheck == _colliderChecks && c.PlacedStamp >= c.CheckedStamp;
    if (quiet || !c.Owner->GetTransform().ChangedSince(c.PlacedStamp)) {
        return;
    }
    const Pose now = WorldPoseOf(*c.Owner);
    // The same pose under a newer stamp: only the stamp moves on, which spares Bullet the update
    // and the next pass the comparison.
    if (now == c.Placed) {
        c.PlacedStamp = stamp;
    } else if (c.Object) {
        // Pose and stamp are recorded only when there is an object to move. Without one both stay
        // old, so a later pass looks at this collider again.
        c.Placed = now;
        c.PlacedStamp = stamp;
        c.Object->setWorldTransform(ToBt(now));
        c.Object->setInterpolationWorldTransform(ToBt(now));
        // Without this the broadphase and rays would still find the collider at its old place.
        _world.updateSingleAabb(c.Object.get());
    }
}

}  // namespace Platform

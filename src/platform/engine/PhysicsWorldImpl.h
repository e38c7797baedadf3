#pragma once

// Engine-internal: the Bullet side of PhysicsWorld. Included only by the physics sources of the platform.
// One class in several files: the world, its callbacks and the step (PhysicsWorldImpl.cpp), shape building
// (PhysicsShapes.cpp), the registry of colliders, bodies and joints (PhysicsRegistry.cpp), rebuilding what
// changed before a step (PhysicsRebuild.cpp), contact tracking and delivery (PhysicsContacts.cpp) and ray
// queries (PhysicsQueries.cpp).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Physics.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace Platform {

class Collider;
class Component;
class Rigidbody;
class CharacterJoint;
class GameObject;
class PhysicsWorld;
class PhysicsWorldImpl;

struct Pose {
    Vector3 Position;
    Quaternion Rotation;
    bool operator==(const Pose&) const = default;
};

struct BodyProxy;

// One registered collider: a child shape of its body's compound, or an object of its own.
struct ColliderProxy {
    Collider* Owner = nullptr;
    PhysicsWorldImpl* World = nullptr;
    std::uint64_t Serial = 0;
    BodyProxy* Body = nullptr;  // the attached body, if any
    bool InCompound = false;    // part of Body's shape (non-trigger), else an object of its own
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object;  // only outside a compound
    bool InWorld = false;
    bool Dirty = true;  // shape or object must be rebuilt before the next step
    bool Trigger = false;
    Vector3 Scale{1.0F, 1.0F, 1.0F};  // the lossy scale the shape was built for
    Pose Placed;                      // world pose (own object) or pose in the body (compound child)
    // Transform stamps at which Placed (own object) and Scale were last found current; 0: never.
    std::uint64_t PlacedStamp = 0;
    std::uint64_t CheckedStamp = 0;
    // The collider check that last found its transforms unchanged since CheckedStamp.
    std::uint64_t QuietCheck = 0;
    GameObject* Parent = nullptr;  // the object's parent when attached, to notice re-parenting
    float InnerRadius = 0.0F;
};

struct BodyProxy {
    Rigidbody* Owner = nullptr;
    std::uint64_t Serial = 0;
    std::unique_ptr<btEmptyShape> Empty;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Body;
    std::vector<ColliderProxy*> Children;  // in serial order, matching the compound's child indices
    bool InWorld = false;
    bool Dirty = true;
    Pose Synced;                    // the Transform pose that matches the body's state
    std::uint64_t SyncedStamp = 0;  // the Transform stamp at which Synced was last found current; 0: never
    bool MovePending = false;
    Pose MoveTarget;
    btVector3 VelocityBefore{0, 0, 0};
    btVector3 PendingTorque{0, 0, 0};
    btVector3 PendingAngularAcceleration{0, 0, 0};
    int Depth = 0;
};

struct JointProxy {
    CharacterJoint* Owner = nullptr;
    std::uint64_t Serial = 0;
    std::unique_ptr<btTypedConstraint> Constraint;
    BodyProxy* A = nullptr;
    BodyProxy* B = nullptr;
    bool Dirty = true;
};

class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(PhysicsWorld& owner);
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    PhysicsWorld& Owner() const { return *_owner; }

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Mass, kinematic flag, gravity, drag or constraints changed.
    void BodySettingsChanged(Rigidbody& body);

    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);
    void JointChanged(CharacterJoint& joint);
    bool JointFormed(const CharacterJoint& joint) const;

    void Simulate(float deltaSeconds);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit* hit, bool hitTriggers);

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return ((_layerMask[a] >> b) & 1U) != 0; }
    float BounceThreshold() const { return _world.getSolverInfo().m_restitutionVelocityThreshold; }
    void SetBounceThreshold(float speed) { _world.getSolverInfo().m_restitutionVelocityThreshold = speed; }

    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    int JointCount() const;
    std::int64_t StepCount() const { return _steps; }

    // Used by the Bullet callbacks.
    bool LayersAllow(const btCollisionObject& a, const btCollisionObject& b) const;
    static bool StructureAllows(const btCollisionObject& a, const btCollisionObject& b);
    static ColliderProxy* ColliderOfShape(const btCollisionShape* shape);

    // Applies a body's settings to its Bullet body.
    void ApplySettings(BodyProxy& proxy);
    void ApplyTorque(BodyProxy& proxy, btVector3 angularVelocityChange);

private:
    // One touching pair of one step; A has the lower serial. Contacts are seen from A.
    struct PairRecord {
        std::uint64_t Lo = 0;
        std::uint64_t Hi = 0;
        ColliderProxy* A = nullptr;
        ColliderProxy* B = nullptr;
        bool Trigger = false;
        std::vector<ContactPoint> Contacts;
        Vector3 Impulse;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase When;
        PairRecord Pair;
        Vector3 RelativeVelocity;
    };

    // Registry.
    BodyProxy* FindBodyFor(const Collider& collider) const;
    void Attach(ColliderProxy& proxy);
    void Detach(ColliderProxy& proxy);
    void RemoveObjectOf(ColliderProxy& proxy);
    void RemoveBodyFromWorld(BodyProxy& proxy);
    void DropPairsOf(std::uint64_t serial);
    void MarkJointsReferencing(const Rigidbody& body);

    // Rebuilds.
    void CheckColliders();
    void CheckCollider(ColliderProxy& c, std::uint64_t check);
    void RefreshRiding();
    void FlushShapes();
    void RebuildBody(BodyProxy& proxy);
    void RebuildObject(ColliderProxy& proxy);
    void FlushJoints();
    void RebuildJoint(JointProxy& proxy);

    // The step.
    void PrepareQuery();
    void SyncFromTransforms();
    void SyncCollider(ColliderProxy& c, std::uint64_t stamp);
    void WriteBack();

    // Contacts.
    void GatherPairs(std::vector<PairRecord>& pairs);
    void RaiseEvents(std::vector<PairRecord> current);
    void Deliver(const Event& event, bool fromA);
    bool Alive(std::uint64_t serial) const { return _bySerial.contains(serial); }

    PhysicsWorld* _owner;
    btDefaultCollisionConfiguration _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    btDbvtBroadphase _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    btDiscreteDynamicsWorld _world;

    Vector3 _gravity;
    std::array<std::uint32_t, 32> _layerMask{};
    std::int64_t _steps = 0;
    bool _aabbsStale = false;

    std::vector<std::unique_ptr<ColliderProxy>> _colliders;
    std::vector<std::unique_ptr<BodyProxy>> _bodies;
    std::vector<std::unique_ptr<JointProxy>> _joints;
    std::vector<BodyProxy*> _writeOrder;  // parents before children
    // The order holds while no body came or went and nothing was re-parented.
    bool _writeOrderStale = true;
    // Set wherever a body or an own-object collider may have left Bullet or gone dirty, so that a step
    // with nothing to rebuild does not look through every proxy for it.
    bool _rebuildsPending = true;
    // Colliders with a body on their chain, in registry order: the only ones a write-back moves. While
    // no transform changed since the last write-back ended (_quietAfter) and nothing came, went or was
    // re-parented, a query checks only these: every other collider is as the last query left it.
    std::vector<ColliderProxy*> _riding;
    bool _ridingStale = true;
    std::uint64_t _ridingHierarchy = 0;
    std::uint64_t _quietAfter = 0;
    bool _onlyRidersMoved = false;  // this query's finding, shared by its collider check and sync
    std::uint64_t _writeOrderHierarchy = 0;
    std::uint64_t _colliderChecks = 0;
    // Kept between steps so that a step allocates nothing in the common case.
    std::vector<BodyProxy*> _written;
    std::vector<ColliderProxy*> _movedScratch;
    std::vector<ColliderProxy*> _changedScratch;
    Collision _collisionScratch;
    std::vector<Component*> _componentScratch;
    std::unordered_map<std::uint64_t, ColliderProxy*> _bySerial;
    std::vector<PairRecord> _previous;
    bool _dispatching = false;
};

}  // namespace Platform

#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {

class Collider;
class Rigidbody;
class GameObject;

// How two materials in contact combine a value. When the two sides differ, the mode that comes later in
// this list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface properties of a collider. The defaults are those of a collider without a material.
struct PhysicMaterial {
    float Bounciness = 0.0F;  // 0: no bounce, 1: no energy lost
    float DynamicFriction = 0.6F;
    float StaticFriction = 0.6F;
    PhysicMaterialCombine FrictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine BounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

enum class ForceMode {
    Force,           // continuous, mass-dependent: applied over the next step
    Acceleration,    // continuous, ignores mass
    Impulse,         // instant, mass-dependent: velocity changes by force / mass at once
    VelocityChange,  // instant, ignores mass
};

struct RaycastHit {
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0.0F;
    Platform::Collider* Collider = nullptr;
    Platform::Rigidbody* Rigidbody = nullptr;  // the hit collider's body, or nullptr for a static collider
};

// One point of a contact, seen from the receiving side: the normal points from the other collider
// towards this one.
struct ContactPoint {
    Vector3 Point;
    Vector3 Normal;
    float Separation = 0.0F;  // negative while the shapes overlap
    Platform::Collider* ThisCollider = nullptr;
    Platform::Collider* OtherCollider = nullptr;
};

// What a collision callback receives; every field describes the other side except the contacts, which
// name both colliders.
struct Collision {
    Platform::Collider* Collider = nullptr;
    Platform::Rigidbody* Rigidbody = nullptr;
    Platform::GameObject* GameObject = nullptr;
    std::vector<ContactPoint> Contacts;  // empty in exit callbacks
    // Velocity of this side's body minus the other's, both taken before the step that made the contact.
    Vector3 RelativeVelocity;
    // Total impulse the step applied to this side (zero for exits and kinematic pairs).
    Vector3 Impulse;
};

inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFU;
inline constexpr int IGNORE_RAYCAST_LAYER = 2;
inline constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ALL_LAYERS & ~(1U << IGNORE_RAYCAST_LAYER);

// The static physics interface. Queries and stepping use the world of the active scene; settings change
// the active scene's world and also the defaults that every world created later starts with.
class Physics {
public:
    // Closest non-trigger collider on a layer in `layerMask` that the ray from `origin` along `direction`
    // meets within `maxDistance`. A ray starting inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS, RaycastHit* hit = nullptr);

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    // Forwards to the current engine.
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    // Steps the active scene's world once by `deltaSeconds`.
    static void Simulate(float deltaSeconds);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace Platform

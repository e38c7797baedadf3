/*
 * Public face of the physics world: calls go straight to PhysicsWorldImpl, after a range check
 * where a layer is involved. It also holds the process-wide defaults for gravity and layer
 * collisions. A world copies them once while it is being built, so changing a default later
 * affects only worlds made afterwards.
 */
#include "platform/engine/PhysicsWorld.h"

#include <array>
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorldImpl.h"

namespace Platform {

namespace {

struct Defaults {
    Vector3 Gravity{0.0F, -9.81F, 0.0F};
    // Row a holds one bit for each layer that a collides with. All rows start full, so every pair
    // collides until told otherwise.
    std::array<std::uint32_t, LAYER_COUNT> Collides = [] {
        std::array<std::uint32_t, LAYER_COUNT> all{};
        all.fill(ALL_LAYERS);
        return all;
    }();
};

Defaults& TheDefaults() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static Defaults defaults;
    return defaults;
}

void CheckLayer(int layer) {
    // Layers are used as array indices and shift counts, and both need this range.
    if (layer < 0 || layer >= LAYER_COUNT) {
        throw std::out_of_range("Layer " + std::to_string(layer) + " is outside 0..31");
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<PhysicsWorldImpl>(*this)) {}

// Defined here, where PhysicsWorldImpl is a complete type, because the unique_ptr has to be able
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Simulate(float deltaSeconds) {
    _impl->Simulate(deltaSeconds);
}

Vector3 PhysicsWorld::Gravity() const {
    return _impl->Gravity();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    _impl->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    // The implementation indexes and shifts without a check of its own, so both layers are tested
    // before anything changes.
    CheckLayer(layerA);
    CheckLayer(layerB);
    _impl->SetLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return _impl->LayersCollide(layerA, layerB);
}

float PhysicsWorld::BounceThreshold() const {
    return _impl->BounceThreshold();
}

void PhysicsWorld::SetBounceThreshold(float speed) {
    _impl->SetBounceThreshold(speed);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                           RaycastHit* hit, bool hitTriggers) {
    return _impl->Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

int PhysicsWorld::BodyCount() const {
    return _impl->BodyCount();
}
int PhysicsWorld::ColliderCount() const {
    return _impl->ColliderCount();
}
int PhysicsWorld::JointCount() const {
    return _impl->JointCount();
}
std::int64_t PhysicsWorld::StepCount() const {
    return _impl->StepCount();
}

Vector3 PhysicsWorld::DefaultGravity() {
    return TheDefaults().Gravity;
}

void PhysicsWorld::SetDefaultGravity(Vector3 gravity) {
    TheDefaults().Gravity = gravity;
}

bool PhysicsWorld::DefaultLayersCollide(int layerA, int layerB) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return ((TheDefaults().Collides[static_cast<std::size_t>(layerA)] >> layerB) & 1U) != 0;
}

void PhysicsWorld::SetDefaultLayerCollision(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    auto& rows = TheDefaults().Collides;
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (collide) {
        // Both rows change together to keep the matrix symmetric: for layers 3 and 5, row 3 gets
        // bit 5 and row 5 gets bit 3.
        rows[a] |= 1U << layerB;
        rows[b] |= 1U << layerA;
    } else {
        rows[a] &= ~(1U << layerB);
        rows[b] &= ~(1U << layerA);
    }
}

}  // namespace Platform

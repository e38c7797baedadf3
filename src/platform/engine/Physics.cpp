/*
 * Passes static calls on to the engine and the active scene's world, and holds the rule for mixing
 * two materials' values. Gravity and layer settings also work without a current engine: the
 * setters write the PhysicsWorld default first and then the active world, and the getters fall
 * back to that default. Raycasts, stepping and the auto-simulation switch go straight to the
 * current engine.
 */
#include "platform/engine/Physics.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"

namespace Platform {

namespace {
// Relies on the declared order of the enumerators: moving one changes which mode wins.
int Priority(PhysicMaterialCombine mode) {
    return static_cast<int>(mode);
}

PhysicsWorld& ActiveWorld() {
    return Engine::Current().Scenes().GetActiveScene().Physics();
}
}  // namespace

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // Swapping the two sides gives the same result. For example, 0.2 with Average against 0.8 with
    // Maximum picks Maximum and returns 0.8, while Average on both sides returns 0.5.
    const PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
        default:
            return (a + b) * 0.5F;
    }
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit* hit) {
    return ActiveWorld().Raycast(origin, direction, maxDistance, layerMask, hit);
}

Vector3 Physics::Gravity() {
    Engine* engine = Engine::TryCurrent();
    if (engine != nullptr) {
        Scene& scene = engine->Scenes().GetActiveScene();
        // Asked before the world is touched; a scene without one answers with the default below.
        if (scene.HasPhysics()) {
            return scene.Physics().Gravity();
        }
    }
    return PhysicsWorld::DefaultGravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::SetDefaultGravity(gravity);
    if (Engine* engine = Engine::TryCurrent()) {
        engine->Scenes().GetActiveScene().Physics().SetGravity(gravity);
    }
}

bool Physics::AutoSimulation() {
    return Engine::Current().AutoSimulation();
}

void Physics::SetAutoSimulation(bool on) {
    Engine::Current().SetAutoSimulation(on);
}

void Physics::Simulate(float deltaSeconds) {
    ActiveWorld().Simulate(deltaSeconds);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Worlds record whether two layers collide, the opposite of `ignore`, so the flag is negated
    // here and again in the getter.
    PhysicsWorld::SetDefaultLayerCollision(layerA, layerB, !ignore);
    if (Engine* engine = Engine::TryCurrent()) {
        engine->Scenes().GetActiveScene().Physics().SetLayerCollision(layerA, layerB, !ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    Engine* engine = Engine::TryCurrent();
    if (engine != nullptr) {
        Scene& scene = engine->Scenes().GetActiveScene();
        if (scene.HasPhysics()) {
            return !scene.Physics().LayersCollide(layerA, layerB);
        }
    }
    return !PhysicsWorld::DefaultLayersCollide(layerA, layerB);
}

}  // namespace Platform

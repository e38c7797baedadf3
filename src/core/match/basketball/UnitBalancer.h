#pragma once

#include "devutilities/services/ICoroutineRunner.h"
#include "platform/engine/Routine.h"

namespace Platform {
class CapsuleCollider;
class Rigidbody;
class Transform;
}  // namespace Platform

namespace Swishfall::Core::Basketball {

// Keeps a ragdoll standing: while balancing is on and the unit stands on the playground, every physics step
// turns its root a little back towards upright (facing yaw 180) and holds it still. Balancing takes effect
// one second of game time after it is switched on.
class UnitBalancer {
public:
    static constexpr float BALANCING_START_DELAY = 1.0F;

    // The root object carries the ragdoll's root body and the capsule whose bottom the ground probe reaches
    // (the capsule need not take part in collisions). Throws std::invalid_argument if either is missing.
    // The runner must outlive the balancer.
    UnitBalancer(Platform::Transform& rootOfRagdoll,
                 DevUtilities::Services::ICoroutineRunner& coroutineRunner);
    ~UnitBalancer();
    UnitBalancer(const UnitBalancer&) = delete;
    UnitBalancer& operator=(const UnitBalancer&) = delete;

    void StartBalancing();
    void StopBalancing();
    // Stops the physics-step task; later calls do nothing.
    void Dispose();

    bool IsBalancing() const { return _balancing; }
    double BalancingTime() const { return _balancingTime; }

private:
    void OnFixedUpdate();

    Platform::Transform& _transform;
    Platform::Rigidbody& _rigidbody;
    Platform::CapsuleCollider& _collider;
    bool _balancing = false;
    double _balancingTime = 0.0;
    DevUtilities::Services::ICoroutineRunner& _coroutineRunner;
    Platform::RoutineHandle _fixedUpdateCoroutine;
};

}  // namespace Swishfall::Core::Basketball

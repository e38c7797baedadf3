/*
 * Rights a ragdoll's root from a physics-step task that the constructor registers and Dispose
 * stops. StartBalancing and StopBalancing only change a flag and a start time; the task reads both
 * on each step. It acts once the delay has passed and a ray finds the playground under the root,
 * and otherwise leaves the body to the physics.
 */
#include "core/match/basketball/UnitBalancer.h"

#include <limits>
#include <stdexcept>

#include "core/match/Constants.h"
#include "core/match/GameTime.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Basketball {

namespace {

template <class T>
T& Require(Platform::Transform& root, const char* what) {
    T* found = root.Owner().GetComponent<T>();
    if (found == nullptr) {
        throw std::invalid_argument("UnitBalancer: \"" + root.Owner().Name() + "\" has no " + what);
    }
    return *found;
}

// Linear interpolation along the shorter way, normalised.
Platform::Quaternion Nlerp(Platform::Quaternion a, Platform::Quaternion b, float t) {
    // A quaternion and its negative are the same rotation, so flipping one when the dot product is
    // negative avoids turning the long way round.
    if (Platform::Quaternion::Dot(a, b) < 0.0F) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    const float s = 1.0F - t;
    return Platform::Quaternion(a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t)
        .Normalized();
}

}  // namespace

UnitBalancer::UnitBalancer(Platform::Transform& rootOfRagdoll,
                           DevUtilities::Services::ICoroutineRunner& coroutineRunner)
    : _transform(rootOfRagdoll),
      _rigidbody(Require<Platform::Rigidbody>(rootOfRagdoll, "rigid body")),
      _collider(Require<Platform::CapsuleCollider>(rootOfRagdoll, "capsule collider")),
      _coroutineRunner(coroutineRunner) {
    _fixedUpdateCoroutine = _coroutineRunner.OnFixedUpdate([this] { OnFixedUpdate(); });
}

UnitBalancer::~UnitBalancer() {
    Dispose();
}

void UnitBalancer::StartBalancing() {
    _balancing = true;
    // Each call starts the delay afresh: called at 12.0 and again at 12.5, balancing waits until
    // 13.5.
    _balancingTime = GameTime::Now() + BALANCING_START_DELAY;
}

void UnitBalancer::StopBalancing() {
    _balancing = false;
    _balancingTime = std::numeric_limits<float>::max();
}

void UnitBalancer::Dispose() {
    if (_fixedUpdateCoroutine.IsValid()) {
        _coroutineRunner.StopCoroutine(_fixedUpdateCoroutine);
        // Clearing the handle makes a second call do nothing, so the destructor may follow an
        // explicit Dispose.
        _fixedUpdateCoroutine = {};
    }
}

void UnitBalancer::OnFixedUpdate() {
    if (!_balancing || GameTime::Now() < _balancingTime) {
        return;
    }
    const float height = _collider.Height();
    const float centre = _collider.Center().y;
    const std::uint32_t ground = 1U << Constants::LAYER_PLAYGROUND;
    Platform::PhysicsWorld& world = _transform.Owner().GetScene().Physics();
    // The ray is as long as the root is above the capsule's bottom: a height of 1.8 centred 0.2
    // above the root gives 0.9 - 0.2 = 0.7. The mask lets only the playground layer count as
    // ground.
    if (!world.Raycast(_transform.Position(), Platform::Vector3::Down(), height * 0.5F - centre, ground,
                       nullptr)) {
        return;
    }
    // A fixed step of 0.02 s gives t = 0.04, so each step closes about 4% of the remaining turn;
    // the clamp stops a step over 0.5 s from overshooting.
    const float t = Platform::Mathf::Clamp01(2.0F * Platform::Time::FixedDeltaTime());
    _rigidbody.SetRotation(Nlerp(_transform.Rotation(), Platform::Quaternion::Euler(0.0F, 180.0F, 0.0F), t));
    // Both velocities are zeroed on every balancing step, so a push or gravity cannot build up
    // between steps.
    _rigidbody.SetAngularVelocity(Platform::Vector3::Zero());
    _rigidbody.SetVelocity(Platform::Vector3::Zero());
}

}  // namespace Swishfall::Core::Basketball

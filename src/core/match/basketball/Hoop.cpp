/*
 * Turns entries into the goal volume into counted goals. Initialize gives the net its balls and
 * subscribes to the trigger; each entry then goes through OnTriggerEntered, which reads the
 * position and flag kept by the ball. Ball::Throw clears that flag, so the same ball can score
 * again after its next throw.
 */
#include "core/match/basketball/Hoop.h"

#include "core/match/basketball/Ball.h"
#include "platform/engine/Cloth.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"

namespace Swishfall::Core::Basketball {

Hoop::Hoop(Platform::Transform& center, DevUtilities::Components::TriggerDispatcher3D& trigger,
           Platform::Cloth& cloth, Platform::ParticleEffect& confettiFX,
           Platform::VirtualCamera& virtualCamera)
    : _center(center),
      _trigger(trigger),
      _cloth(cloth),
      _confettiFX(confettiFX),
      _virtualCamera(virtualCamera) {}

Platform::Vector3 Hoop::Center() const {
    return _center.Position();
}

void Hoop::Awake() {
    Platform::Transform& self = GetTransform();
    const Platform::Vector3 position = self.Position();
    // Shifts the whole hoop by the centre's depth: with the hoop at z = 2 and its centre at 2.5,
    // the hoop moves to -0.5 and the centre to 0.
    self.SetPosition({position.x, position.y, position.z - _center.Position().z});
}

void Hoop::Initialize(const std::vector<Ball*>& balls) {
    std::vector<Platform::ClothSphereColliderPair> pairs;
    pairs.reserve(balls.size());
    for (Ball* ball : balls) {
        if (ball != nullptr) {
            pairs.push_back({&ball->Collider(), nullptr});
        }
    }
    _cloth.SetSphereColliders(std::move(pairs));
    // Drops the earlier subscription, so that a repeated Initialize does not handle an entry
    // twice.
    Dispose();
    _enter = {_trigger, _trigger.TriggerEnter,
              [this](DevUtilities::Components::TriggerDispatcher3D&, Platform::Collider& other) {
                  OnTriggerEntered(other);
              }};
}

void Hoop::Dispose() {
    _enter.Reset();
}

void Hoop::PlayFx() {
    _confettiFX.Play();
}

void Hoop::OnTriggerEntered(Platform::Collider& other) {
    Ball* ball = other.Owner().GetComponent<Ball>();
    if (ball == nullptr || ball->IgnoreHoopDetection()) {
        return;
    }
    // A last position exactly level with the centre does not count either.
    if (!(ball->LastPosition().y > Center().y)) {
        return;
    }
    // Set before the event: a handler that throws the ball again clears the flag, and setting it
    // afterwards would block that throw's goal.
    ball->SetIgnoreHoopDetection();
    OnBall(*ball);
}

}  // namespace Swishfall::Core::Basketball

#pragma once

#include <vector>

#include "devutilities/ComponentSubscription.h"
#include "devutilities/Event.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Platform {
class Cloth;
class ParticleEffect;
class Transform;
class VirtualCamera;
}  // namespace Platform

namespace Swishfall::Core::Basketball {

class Ball;

// The basket of a playground. It recognises a goal, a ball entering the goal volume after its last launch
// or bounce above the ring's centre, at most once per throw, and leaves what a goal is worth to the level.
// It also couples the net to the balls and carries the close-up camera.
class Hoop final : public Platform::Component {
public:
    // All parts belong to the hoop's own hierarchy.
    Hoop(Platform::Transform& center, DevUtilities::Components::TriggerDispatcher3D& trigger,
         Platform::Cloth& cloth, Platform::ParticleEffect& confettiFX,
         Platform::VirtualCamera& virtualCamera);

    // Raised once for each counted goal.
    DevUtilities::Event<Ball&> OnBall;

    Platform::Vector3 Center() const;
    Platform::VirtualCamera& VirtualCamera() const { return _virtualCamera; }

    // The net is pushed by exactly these balls, in this order; then goals are counted until Dispose.
    // Calling it again replaces both.
    void Initialize(const std::vector<Ball*>& balls);
    // Stops counting. The net keeps its balls.
    void Dispose();
    void PlayFx();

protected:
    // Puts the ring's centre on the play plane z = 0.
    void Awake() override;
    void OnDestroy() override { Dispose(); }

private:
    void OnTriggerEntered(Platform::Collider& other);

    Platform::Transform& _center;
    DevUtilities::Components::TriggerDispatcher3D& _trigger;
    Platform::Cloth& _cloth;
    Platform::ParticleEffect& _confettiFX;
    Platform::VirtualCamera& _virtualCamera;
    DevUtilities::ComponentSubscription _enter;
};

}  // namespace Swishfall::Core::Basketball

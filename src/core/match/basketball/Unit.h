#pragma once

#include <memory>
#include <vector>

#include "core/match/basketball/PlaygroundBounds.h"
#include "devutilities/ComponentSubscription.h"
#include "devutilities/Event.h"
#include "devutilities/components/CollisionDispatcher3D.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Platform {
class ParticleEffect;
class Rigidbody;
class Transform;
}  // namespace Platform

namespace Swishfall::Core::Basketball {

class Ball;
class PlayerUnitEyeRotator;
class PlayerUnitRotatorBase;
class UnitBalancer;

// The parts of a unit, wired by its scene data. Every pointer but the eyes and the ball holder is required.
struct UnitParts {
    Basketball::Ball* Ball = nullptr;
    // The held-ball marker, also the throw origin.
    Platform::Transform* FakeBall = nullptr;
    Platform::Transform* BallHolder = nullptr;
    Platform::Rigidbody* RootRigidbody = nullptr;
    Platform::ParticleEffect* ConfusionFX = nullptr;
    Platform::ParticleEffect* TeleportationFX1 = nullptr;
    Platform::ParticleEffect* TeleportationFX2 = nullptr;
    // Its layer mask alone decides which collisions are hits: the opponent's ball, never the unit's own.
    DevUtilities::Components::CollisionDispatcher3D* CollisionDispatcher = nullptr;
    PlayerUnitEyeRotator* LeftEye = nullptr;
    PlayerUnitEyeRotator* RightEye = nullptr;
    // The space the standing unit takes, relative to its root: where it may be put down.
    PlaygroundBounds::Box Footprint{-0.36F, 0.36F, -0.1F, 1.8F};
};

// A character on the playground: a ragdoll under one root body, with one ball. Holding is visual (the real
// ball is switched off and the marker shows), picking up is a teleport to the ball, and a hit by the
// opponent's ball drops the ball and raises Confused. Its controller decides how long it then sits out.
//
// The unit collects its rotators and bodies when it is created (Awake), so its scene data builds the whole
// hierarchy before the unit's object becomes active.
class Unit : public Platform::Component {
public:
    // Throws std::invalid_argument naming the missing part.
    explicit Unit(const UnitParts& parts);
    ~Unit() override;

    DevUtilities::Event<> Confused;

    bool IsBallTaked() const { return _isTaked; }
    // The ragdoll's root: the unit's position.
    Platform::Transform& Transform() const;
    Platform::Vector3 ThrowPosition() const;
    Basketball::Ball& Ball() const { return *_ball; }
    Platform::Transform& FakeBall() const { return *_fakeBall; }
    Platform::Rigidbody& RootRigidbody() const { return *_rootRigidbody; }
    const std::vector<PlayerUnitRotatorBase*>& Rotators() const { return _rotators; }
    const std::vector<Platform::Rigidbody*>& AllRigidbodies() const { return _allRigidbodies; }
    UnitBalancer* Balancer() const { return _balancer.get(); }

    // Starts the level holding the ball, in the aiming pose, balancing from one second later. The runner
    // must outlive the level.
    virtual void Initialize(DevUtilities::Services::ICoroutineRunner& coroutineRunner);
    // Teleports the whole ragdoll to the ball, which it then holds. Where the unit would stand in the hoop,
    // a solid part or the other unit, it stands at the playground's nearest free spot on the floor instead.
    virtual void TakeBall();
    const PlaygroundBounds::Box& Footprint() const { return _footprint; }
    // Where the root stood when the unit was made: its side's spot on the floor.
    Platform::Vector3 HomePosition() const { return _homePosition; }
    // Teleports the whole ragdoll, upright and at rest, back to its home spot; a held ball stays held.
    void ReturnHome();
    // Puts a ball that is not held back where the unit holds it, at rest, as a hit drops it.
    void ReturnBall();
    // Launches the held ball from the marker. std::logic_error "Ball is not taked" if it holds none.
    virtual void ThrowBall(Platform::Vector3 force);
    // The same from a point the marker passed, z dropped: where an aim was shown a few physics steps ago.
    void ThrowBallFrom(Platform::Vector3 origin, Platform::Vector3 force);
    virtual void OnStopAiming();
    virtual void OnStartAiming();
    // End of the level: the rotators and the balancer let go of their tasks.
    virtual void Dispose();

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void SetAimDirection(Platform::Vector2 direction);
    virtual void OnEnemyBallCollision(DevUtilities::Components::CollisionDispatcher3D& sender,
                                      const Platform::Collision& collision);

    Platform::GameObject& BallObject() const;

private:
    // The ragdoll whole, limbs in their pose, its root upright at `target` moving at `velocity`.
    void Teleport(Platform::Vector3 target, Platform::Vector3 velocity);
    void DropBallAtMarker();

    Basketball::Ball* _ball;
    Platform::Transform* _fakeBall;
    Platform::Transform* _ballHolder;
    Platform::Rigidbody* _rootRigidbody;
    Platform::ParticleEffect* _confusionFX;
    Platform::ParticleEffect* _teleportationFX1;
    Platform::ParticleEffect* _teleportationFX2;
    DevUtilities::Components::CollisionDispatcher3D* _collisionDispatcher;
    PlayerUnitEyeRotator* _leftEye;
    PlayerUnitEyeRotator* _rightEye;
    std::vector<PlayerUnitRotatorBase*> _rotators;
    std::vector<Platform::Rigidbody*> _allRigidbodies;
    bool _isTaked = false;
    Platform::Vector3 _homePosition;
    PlaygroundBounds::Box _footprint;
    std::unique_ptr<UnitBalancer> _balancer;
    DevUtilities::ComponentSubscription _collision;
};

}  // namespace Swishfall::Core::Basketball

#pragma once

#include "core/match/basketball/PlayerUnitRotatorBase.h"
#include "platform/engine/Vector.h"

namespace Platform {
class Transform;
}

namespace Swishfall::Core::Basketball {

// Moves the held-ball marker around its parent as the aim changes: on a circle of `radius`, mirrored in y
// relative to the aim direction, so that under the unit's half-turn it sits behind the throw like a wind-up.
class PlayerUnitBallRotator final : public PlayerUnitRotatorBase {
public:
    PlayerUnitBallRotator(Platform::Transform& fakeBall, float radius)
        : _fakeBall(fakeBall), _radius(radius) {}

    float Radius() const { return _radius; }
    // Where the marker stands, in the world, once the aim turns to `direction`.
    Platform::Vector3 HeldPosition(Platform::Vector2 direction) const;

    void OnAimingBegin() override;
    void OnAimingEnd() override;
    void OnThrowBall() override;
    void OnAimingDirectionChanged(Platform::Vector2 direction) override;

private:
    Platform::Vector3 LocalPosition(Platform::Vector2 direction) const;

    Platform::Transform& _fakeBall;
    float _radius;
};

}  // namespace Swishfall::Core::Basketball

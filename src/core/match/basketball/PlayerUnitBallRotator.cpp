/*
 * Shows the held-ball marker when aiming begins, moves it with the aim, recentres it on its parent
 * when aiming ends and hides it on the throw.
 */
#include "core/match/basketball/PlayerUnitBallRotator.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Basketball {

void PlayerUnitBallRotator::OnAimingBegin() {
    _fakeBall.Owner().SetActive(true);
}

void PlayerUnitBallRotator::OnAimingEnd() {
    _fakeBall.SetLocalPosition(Platform::Vector3::Zero());
}

void PlayerUnitBallRotator::OnThrowBall() {
    _fakeBall.Owner().SetActive(false);
}

void PlayerUnitBallRotator::OnAimingDirectionChanged(Platform::Vector2 direction) {
    _fakeBall.SetLocalPosition(LocalPosition(direction));
}

Platform::Vector3 PlayerUnitBallRotator::LocalPosition(Platform::Vector2 direction) const {
    // Just the angle of the aim counts, not its length: with a radius of 2, the direction (3, 4)
    // gives (1.2, -1.6).
    const float phi = std::atan2(-direction.y, direction.x);
    return Platform::Vector3(std::cos(phi), std::sin(phi), 0.0F) * _radius;
}

Platform::Vector3 PlayerUnitBallRotator::HeldPosition(Platform::Vector2 direction) const {
    const Platform::Transform* parent = _fakeBall.Parent();
    const Platform::Vector3 local = LocalPosition(direction);
    // Without a parent, local coordinates already are world coordinates.
    return parent != nullptr ? parent->TransformPoint(local) : local;
}

}  // namespace Swishfall::Core::Basketball

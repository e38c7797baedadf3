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
    const float phi = std::atan2(-direction.y, direction.x);
    _fakeBall.SetLocalPosition(Platform::Vector3(std::cos(phi), std::sin(phi), 0.0F) * _radius);
}

}  // namespace Swishfall::Core::Basketball

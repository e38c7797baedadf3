/*
 * Turns the arrow onto the drag and stretches it from a fixed near end.
 */
#include "core/match/game/DirectionPointer.h"

#include <cmath>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Game {

void DirectionPointer::SetAimDirection(Platform::Vector2 direction, float tensionProgress) {
    // The arrow is drawn along up, but atan2 measures from the x axis: (0, 1) gives 0, (1, 0)
    // gives -90.
    const float angle = std::atan2(direction.y, direction.x) * Platform::Mathf::RAD2DEG - 90.0F;
    _pointerTransform.SetRotation(Platform::Quaternion::Euler(0.0F, 0.0F, angle));
    const float length = _minSize + Platform::Mathf::Clamp01(tensionProgress) * (_maxSize - _minSize);
    _spriteRenderer.Size = {_spriteRenderer.Size.x, length};
    // The offset places the centre: gap 0.5 and length 2 give 1.5.
    _spriteRenderer.Offset = {0.0F, _gap + 0.5F * length};
}

}  // namespace Swishfall::Core::Game

/*
 * Drives a marker's visibility through its owning object and its place through the transform,
 * exposing only x and y.
 */
#include "core/match/tutorial/PositionMarker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Tutorial {

void PositionMarker::SetActive(bool isActive) {
    Owner().SetActive(isActive);
}

bool PositionMarker::IsActive() const {
    return Owner().ActiveInHierarchy();
}

void PositionMarker::SetPosition(Platform::Vector2 pos) {
    Platform::Transform& transform = GetTransform();
    // The current z is read back first: moving a marker at (0, 0, 5) to (2, 3) gives (2, 3, 5).
    const Platform::Vector3 at = transform.Position();
    transform.SetPosition({pos.x, pos.y, at.z});
}

Platform::Vector2 PositionMarker::Position() const {
    const Platform::Vector3 at = GetTransform().Position();
    return {at.x, at.y};
}

}  // namespace Swishfall::Core::Tutorial

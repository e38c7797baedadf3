/*
 * Shows or hides the arrow through its owning object, and keeps a copy of each aim direction
 * before passing it to the base class for drawing.
 */
#include "core/match/tutorial/TutorialPointer.h"

#include "platform/engine/GameObject.h"

namespace Swishfall::Core::Tutorial {

void TutorialPointer::SetActive(bool active) {
    Owner().SetActive(active);
}

bool TutorialPointer::IsActive() const {
    return Owner().ActiveInHierarchy();
}

void TutorialPointer::SetAimDirection(Platform::Vector2 direction, float tensionProgress) {
    _direction = direction;
    DirectionPointer::SetAimDirection(direction, tensionProgress);
}

}  // namespace Swishfall::Core::Tutorial

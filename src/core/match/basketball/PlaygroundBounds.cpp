#include "core/match/basketball/PlaygroundBounds.h"

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Unit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Basketball {

void PlaygroundBounds::KeepIn(Unit& unit) const {
    const bool ballOut = !unit.IsBallTaked() && unit.Ball().GetTransform().Owner().ActiveSelf() &&
                         !_world.Contains(unit.Ball().Position());
    if (!_world.Contains(unit.Transform().Position()) ||
        (ballOut && !_court.Contains(unit.ThrowPosition()))) {
        unit.ReturnHome();
    }
    if (ballOut) {
        unit.ReturnBall();
    }
}

void PlaygroundBounds::FixedUpdate() {
    // The units are root objects of the duel scene; looking them up each step keeps no pointer that could
    // outlive them.
    for (Platform::GameObject* root : Owner().GetScene().GetRootGameObjects()) {
        if (!root->ActiveInHierarchy()) {
            continue;
        }
        if (Unit* unit = root->GetComponent<Unit>()) {
            KeepIn(*unit);
        }
    }
}

}  // namespace Swishfall::Core::Basketball

/*
 * Each frame picks one target, the loose ball or else the hoop, and turns the eyes that are not
 * spinning towards it.
 */
#include "core/match/basketball/UnitGaze.h"

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/PlayerUnitEyeRotator.h"
#include "core/match/basketball/Unit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Basketball {

// Gives the first hoop under an active root, so a switched-off playground is ignored, or nullptr
// if there is none.
Hoop* UnitGaze::FindHoop() const {
    // Looked up every time, not kept: playgrounds are switched and destroyed between games.
    for (Platform::GameObject* root : Owner().GetScene().GetRootGameObjects()) {
        if (!root->ActiveInHierarchy()) {
            continue;
        }
        if (Hoop* hoop = root->GetComponentInChildren<Hoop>()) {
            return hoop;
        }
    }
    return nullptr;
}

void UnitGaze::LateUpdate() {
    const Platform::GameObject& ball = _unit.Ball().GetTransform().Owner();
    Platform::Vector3 target;
    // A ball that is out of the hands but switched off does not count, and the eyes go to the
    // hoop.
    if (!_unit.IsBallTaked() && ball.ActiveInHierarchy()) {
        target = _unit.Ball().Position();
    } else if (Hoop* hoop = FindHoop()) {
        target = hoop->Center();
    } else {
        // With no hoop either, the eyes keep their last direction.
        return;
    }
    for (PlayerUnitEyeRotator* eye : _eyes) {
        if (!eye->IsSpinning()) {
            eye->LookAt(target);
        }
    }
}

}  // namespace Swishfall::Core::Basketball

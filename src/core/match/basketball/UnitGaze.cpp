#include "core/match/basketball/UnitGaze.h"

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/PlayerUnitEyeRotator.h"
#include "core/match/basketball/Unit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Basketball {

Hoop* UnitGaze::FindHoop() {
    if (_hoop != nullptr && _hoop->Owner().ActiveInHierarchy()) {
        return _hoop;
    }
    _hoop = nullptr;
    // Playgrounds are switched on and off between games: the hoop looked at is the one in play.
    for (Platform::GameObject* root : Owner().GetScene().GetRootGameObjects()) {
        if (!root->ActiveInHierarchy()) {
            continue;
        }
        if (Hoop* hoop = root->GetComponentInChildren<Hoop>()) {
            _hoop = hoop;
            break;
        }
    }
    return _hoop;
}

void UnitGaze::LateUpdate() {
    const Platform::GameObject& ball = _unit.Ball().GetTransform().Owner();
    Platform::Vector3 target;
    if (!_unit.IsBallTaked() && ball.ActiveInHierarchy()) {
        target = _unit.Ball().Position();
    } else if (Hoop* hoop = FindHoop()) {
        target = hoop->Center();
    } else {
        return;
    }
    for (PlayerUnitEyeRotator* eye : _eyes) {
        if (!eye->IsSpinning()) {
            eye->LookAt(target);
        }
    }
}

}  // namespace Swishfall::Core::Basketball

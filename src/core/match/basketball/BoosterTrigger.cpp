/*
 * Forwards the dispatcher's enter event as Claimed, from Awake until the component is destroyed.
 * Switching the object off does not drop the subscription.
 */
#include "core/match/basketball/BoosterTrigger.h"

#include "platform/engine/GameObject.h"

namespace Swishfall::Core::Basketball {

void BoosterTrigger::Awake() {
    _enter = {_dispatcher, _dispatcher.TriggerEnter,
              [this](DevUtilities::Components::TriggerDispatcher3D&, Platform::Collider&) { Claimed(); }};
    Owner().SetActive(false);
}

void BoosterTrigger::OnDestroy() {
    _enter.Reset();
}

}  // namespace Swishfall::Core::Basketball

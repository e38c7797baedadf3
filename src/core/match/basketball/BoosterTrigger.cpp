#include "core/match/basketball/BoosterTrigger.h"

#include "platform/engine/GameObject.h"

namespace Swishfall::Core::Basketball {

void BoosterTrigger::Awake() {
    _enterToken = _dispatcher.TriggerEnter.Subscribe(
        [this](DevUtilities::Components::TriggerDispatcher3D&, Platform::Collider&) { Claimed(); });
    Owner().SetActive(false);
}

void BoosterTrigger::OnDestroy() {
    _dispatcher.TriggerEnter.Unsubscribe(_enterToken);
}

}  // namespace Swishfall::Core::Basketball

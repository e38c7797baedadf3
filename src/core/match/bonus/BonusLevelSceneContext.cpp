/*
 * Switches the look of the x2 zone; without a look the switch does nothing and the zone reads as
 * not armed.
 */
#include "core/match/bonus/BonusLevelSceneContext.h"

#include "platform/engine/GameObject.h"

namespace Swishfall::Core::BonusLevel {

void BonusLevelSceneContext::ShowX2Armed(bool armed) {
    if (_x2ArmedLook != nullptr) {
        _x2ArmedLook->SetActive(armed);
    }
}

bool BonusLevelSceneContext::IsX2ArmedShown() const {
    return _x2ArmedLook != nullptr && _x2ArmedLook->ActiveSelf();
}

}  // namespace Swishfall::Core::BonusLevel

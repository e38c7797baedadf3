/*
 * Stores the pause flag and raises its event only on a change.
 */
#include "core/match/Pause.h"

namespace Swishfall {

void Pause::SetIsEnabled(bool enabled) {
    if (_isEnabled == enabled) {
        return;
    }
    _isEnabled = enabled;
    OnStateChanged(enabled);
}

}  // namespace Swishfall

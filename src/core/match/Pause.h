#pragma once

#include "devutilities/Event.h"

namespace Swishfall {

// The process-wide pause flag. While it is set the duel and the bonus level stop stepping physics, the
// player's input ignores touches and the bot postpones its decisions. Main thread only; not persisted.
class Pause {
public:
    Pause() = delete;

    static bool IsEnabled() { return _isEnabled; }
    // Writing the value it already has raises nothing; otherwise the value is stored before the event.
    static void SetIsEnabled(bool enabled);

    static inline DevUtilities::Event<bool> OnStateChanged;

private:
    static inline bool _isEnabled = false;
};

}  // namespace Swishfall

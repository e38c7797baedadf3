#pragma once

#include "platform/engine/Time.h"

namespace Swishfall::Core {

// Game time as the match reads it: inside a physics step the time of that step, so that a deadline met
// between two steps is seen by the first step at or after it; otherwise the frame's.
struct GameTime {
    static double Now() {
        return Platform::Time::InFixedTimeStep() ? Platform::Time::FixedElapsed() : Platform::Time::Elapsed();
    }
};

}  // namespace Swishfall::Core

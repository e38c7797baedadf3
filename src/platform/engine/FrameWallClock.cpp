/*
 * Adds the unscaled seconds since construction to a start date, so TimeScale and the frame-time
 * cap do not affect it.
 */
#include "platform/engine/FrameWallClock.h"

namespace Platform {

FrameWallClock::FrameWallClock(DateTime start, const TimeState& time)
    : _start(start), _time(time), _startElapsed(time.UnscaledElapsed) {}

DateTime FrameWallClock::Now() const {
    return _start + TimeSpan::FromSeconds(_time.UnscaledElapsed - _startElapsed);
}

}  // namespace Platform

#pragma once

#include "platform/engine/DateTime.h"
#include "platform/engine/Time.h"

namespace Platform {

// A wall clock that moves with the frames rather than the machine: it reads its start plus the unscaled
// time the frames have advanced since it was made. Headless, where a frame is exactly 1/60 s and runs far
// faster than real time, everything dated (offers' ends, refresh dates, play time) then depends on the
// frames alone, so the same seed and start give the same game on any machine.
class FrameWallClock final : public IWallClock {
public:
    // `time` is the engine's, and must outlive the clock.
    FrameWallClock(DateTime start, const TimeState& time);
    DateTime Now() const override;
    // Moves the clock on (or back) without frames, as a player changing the system's date would.
    void Advance(TimeSpan span) { _start = _start + span; }

private:
    DateTime _start;
    const TimeState& _time;
    double _startElapsed;
};

}  // namespace Platform

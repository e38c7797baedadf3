// The replay file reader on any bytes: it must neither crash nor hand the player an event outside the
// limits it promises. Seeds: tests/fuzz/corpus/replay/.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/replay/ReplayFile.h"

namespace {

using Swishfall::App::Replay::Event;
using Swishfall::App::Replay::EventKind;
using Swishfall::App::Replay::ReplayLimits;

// Traps instead of returning or throwing, so a broken promise ends the process at once and the
// fuzzer keeps the input that caused it.
void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// Both ends are inclusive, and NaN or an infinity fails.
bool Within(float value, float limit) {
    return std::isfinite(value) && value >= -limit && value <= limit;
}

void CheckEvent(const Event& e, std::int64_t start, std::int64_t end) {
    // Events lie strictly after the start frame and at most one frame past the end: with start 10
    // and end 20, frames 11 to 21 pass, while 10 and 22 trap.
    Check(e.Frame > start && e.Frame <= end + 1 && e.Line > 0);
    // The position, wheel and finger limits apply to every kind of event, so fields that a kind
    // does not use must hold values in range too.
    Check(Within(e.Position.x, ReplayLimits::MAX_COORDINATE) &&
          Within(e.Position.y, ReplayLimits::MAX_COORDINATE));
    Check(Within(e.Wheel, ReplayLimits::MAX_COORDINATE));
    Check(e.Finger >= 0 && e.Finger <= ReplayLimits::MAX_FINGER);
    switch (e.Kind) {
        case EventKind::Clock:
            Check(std::isfinite(e.Seconds) && std::abs(e.Seconds) <= ReplayLimits::MAX_CLOCK_SECONDS);
            break;
        case EventKind::Seconds:
            // A frame's length cannot be negative, unlike the clock value above, which may go
            // either way.
            Check(std::isfinite(e.Seconds) && e.Seconds >= 0.0 &&
                  e.Seconds <= ReplayLimits::MAX_FRAME_SECONDS);
            break;
        case EventKind::Screen:
            Check(e.Width >= 1 && e.Height >= 1 && e.Width <= ReplayLimits::MAX_SCREEN_SIDE &&
                  e.Height <= ReplayLimits::MAX_SCREEN_SIDE);
            break;
        case EventKind::Press:
        case EventKind::Start:
            Check(!e.Text.empty());
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Swishfall::App::Replay::ReadResult read =
        Swishfall::App::Replay::ReadRecording(text, "fuzz.replay");
    if (!read.Value) {
        // Found values are quoted cut short, so no message grows with the input.
        Check(!read.Error.empty() && read.Error.size() < 1000);
        return 0;
    }
    const auto& recording = *read.Value;
    const std::int64_t start = recording.Head.StartFrame;
    const std::int64_t end = recording.End.Frame;
    // A recording may end on the frame it starts on, but not before it.
    Check(end >= start && end <= ReplayLimits::MAX_FRAME);
    std::int64_t frame = start;
    for (const Event& e : recording.Events) {
        // Frames may repeat but never go back: 11, 11, 14 passes and 14, 11 traps.
        Check(e.Frame >= frame);
        frame = e.Frame;
        CheckEvent(e, start, end);
    }
    // Names in a recording are input like the rest, so only these two may come through, each with
    // bounded contents.
    for (const auto& [name, contents] : recording.Head.DataFiles) {
        Check(name == "analytics_remote_config.json" || name == "cloud_remote_config.json");
        Check(contents.size() <= ReplayLimits::MAX_DATA_FILE_BYTES);
    }
    return 0;
}

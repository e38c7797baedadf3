// The automation script parser on any bytes: it must neither crash nor hand the runner a number outside
// its range. Seeds: tests/fuzz/corpus/script/.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/automation/ScriptParser.h"

namespace {

using Swishfall::App::ScriptCommand;
using Swishfall::App::ScriptLimits;
using Swishfall::App::ScriptVerb;

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The canvas edges count as inside. A NaN coordinate makes its comparisons false and is therefore
// rejected.
bool OnCanvas(Platform::Vector2 p) {
    return p.x >= 0.0F && p.x <= ScriptLimits::CANVAS_WIDTH && p.y >= 0.0F &&
           p.y <= ScriptLimits::CANVAS_HEIGHT;
}

void CheckCommand(const ScriptCommand& c) {
    // The text kept with a command is a single line without any comment part, and a blank or
    // comment-only line must not become a command.
    Check(!c.Text.empty() && c.Text.find('#') == std::string::npos && c.Text.find('\n') == std::string::npos);
    // Zero frames is valid in general; only a drag, checked below, needs at least one.
    Check(c.Frames >= 0 && c.Frames <= ScriptLimits::MAX_FRAMES);
    switch (c.Verb) {
        case ScriptVerb::Drag:
            // The end point is checked here, then the case falls through so that a drag's start
            // point gets the same check as Down and Move.
            Check(OnCanvas(c.To) && c.Frames >= 1);
            [[fallthrough]];
        case ScriptVerb::Down:
        case ScriptVerb::Move:
            Check(OnCanvas(c.From));
            break;
        case ScriptVerb::WaitFor:
        case ScriptVerb::WaitUntil:
        case ScriptVerb::ThrowUntil:
            Check(c.Seconds >= 0.0 && c.Seconds <= ScriptLimits::MAX_SECONDS);
            break;
        case ScriptVerb::Clock:
            // The clock may be set back as well as forward, so its range is symmetric, while the
            // waits above start at zero.
            Check(c.Seconds >= -ScriptLimits::MAX_CLOCK_SECONDS &&
                  c.Seconds <= ScriptLimits::MAX_CLOCK_SECONDS);
            break;
        case ScriptVerb::Click:
            Check(!c.Path.empty());
            break;
        case ScriptVerb::Dump:
        case ScriptVerb::Screenshot:
            Check(!c.File.empty());
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Swishfall::App::ParsedScript script = Swishfall::App::ParseScript(text);
    int line = 0;
    for (const ScriptCommand& command : script.Commands) {
        // Starting from 0, this demands line numbers from 1 that strictly increase, so one line
        // yields at most one command.
        Check(command.Line > line);
        line = command.Line;
        CheckCommand(command);
    }
    if (script.Error) {
        Check(script.Error->Line > line && !script.Error->Reason.empty());
        // A quoted word is cut short, so no message grows with the input beyond the line itself.
        Check(script.Error->Reason.size() < 400);
    }
    return 0;
}

#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/render/WindowEvents.h"

namespace Swishfall::App {

// The automation script's text as commands, read without an engine (see ScriptRunner.h for what each
// command does). Every number is checked against its range here, so a script that could not run as
// written fails naming its line before anything runs.
enum class ScriptVerb {
    Frames,  // frames N and seconds S (as frames)
    Down,
    Move,
    Up,
    Drag,
    Click,
    Type,
    WaitFor,
    ExpectText,
    ExpectVisible,
    ExpectValue,
    ExpectSteady,
    WaitUntil,
    ThrowUntil,
    Throw,
    Dump,
    Screenshot,
    Clock,
    Key,
    Focus,
    Quit,
};

// The ranges of the script's numbers.
struct ScriptLimits {
    // One command runs at most an hour of frames, so a typo like "frames 100000000" cannot hang a run.
    static constexpr long long MAX_FRAMES = 60LL * 60 * 60;
    // seconds, and every time limit: as many seconds as MAX_FRAMES frames.
    static constexpr double MAX_SECONDS = 3600.0;
    // Pointer positions lie on the reference canvas (origin bottom-left).
    static constexpr double CANVAS_WIDTH = 1080.0;
    static constexpr double CANVAS_HEIGHT = 1920.0;
    // One clock move, either way, is at most the calendar's whole span (years 1 to 9999); where the clock
    // may go from where it is is checked when the move runs.
    static constexpr double MAX_CLOCK_SECONDS = 315'537'897'600.0;
};

struct ScriptCommand {
    ScriptVerb Verb = ScriptVerb::Quit;
    // 1-based.
    int Line = 0;
    // The command as written, without its comment and the surrounding space.
    std::string Text;
    // frames and seconds: the frames to run; drag: the frames of the move; expect steady: the frames.
    long long Frames = 0;
    // wait_for, wait_until and throw_until: the time limit; clock: the move.
    double Seconds = 0.0;
    // down, move and the start of drag; then drag's end. Reference-canvas pixels.
    Platform::Vector2 From;
    Platform::Vector2 To;
    // click, wait_for and expect PATH text|visible.
    std::string Path;
    // expect value, expect steady, wait_until and throw_until: the value's name (checked when it runs).
    std::string Name;
    // expect PATH text and type: the text; expect value, wait_until and throw_until: the value.
    std::string Value;
    // expect PATH visible.
    bool Visible = false;
    // throw and throw_until (checked when it runs).
    std::string Target = "hoop";
    // dump and screenshot.
    std::string File;
    // key.
    Platform::KeyCode Key = Platform::KeyCode::Escape;
};

// Why a line cannot be read, as the runner reports it.
struct ScriptError {
    int Line = 0;
    std::string Text;
    std::string Reason;
};

struct ParsedScript {
    // Every command up to the first line that cannot be read.
    std::vector<ScriptCommand> Commands;
    // That line, if there is one.
    std::optional<ScriptError> Error;
};

// Thrown by ParseScriptLine: what() is the reason.
struct ScriptSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One line; '#' starts a comment. Nullopt for a line with no command; throws ScriptSyntaxError.
std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int number);
// Lines end at '\n'; a '\r' before it is dropped. Stops at the first line that cannot be read.
ParsedScript ParseScript(std::string_view text);
ParsedScript ParseScript(std::istream& script);

// The headless frames (1/60 s each) that cover `seconds`, rounded up.
long long FramesFor(double seconds);

// "NAME:LINE: `TEXT` failed: REASON", the one form every script failure takes; the text is shown with its
// control bytes as \xNN and, when long, by its start.
std::string ScriptFailure(const std::string& scriptName, int line, const std::string& text,
                          const std::string& reason);

}  // namespace Swishfall::App

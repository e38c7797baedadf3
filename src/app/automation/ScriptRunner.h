#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/automation/AutomationContext.h"

namespace Swishfall::App {

// Runs an automation script against a live engine, one command a line ('#' starts a comment):
//   frames N | seconds S            run frames (headless: 1/60 s each)
//   down X Y | move X Y | up        the primary pointer in reference-canvas pixels (1080 x 1920, origin
//                                   bottom-left); each runs one frame
//   drag X1 Y1 X2 Y2 FRAMES         press, move over FRAMES frames, release
//   click PATH                      press and release on the centre of a visible element, which must be
//                                   the topmost thing there (waits up to 2 s for that)
//   type TEXT                       types TEXT (the rest of the line; quotes keep spaces) into the text
//                                   field that has the keyboard, as the keyboard or an IME would
//   wait_for PATH [SECONDS]         run frames until the element is visible (default 5 s)
//   expect PATH text VALUE          the element's text is VALUE (the rest of the line; quotes keep spaces)
//   expect PATH visible true|false
//   dump FILE | screenshot FILE.png
//   expect value NAME VALUE         a named value (see AutomationContext::Values, or store.KEY) reads VALUE
//   expect steady NAME FRAMES       the value does not change over FRAMES frames
//   wait_until NAME VALUE [SECONDS] run frames until the value reads VALUE (default 60 s)
//   throw [TARGET]                  one aimed throw at "hoop" (the default) or "booster"
//   throw_until NAME VALUE [SECONDS [TARGET]]
//                                   aimed throws every 80 frames until the value reads VALUE
//   clock +SECONDS                  moves the wall clock (back, for a negative move), within years 1..9999
//   key NAME                        presses a key as the window passes it on (ESC, BACK, F11, F12, ...;
//                                   see Platform::KeyNames), then runs one frame
//   focus on|off                    the window comes back or goes to the background, then one frame
//   quit                            ends the run with exit code 0 (as does answering yes to quitting)
// Numbers are checked against their ranges (ScriptLimits in ScriptParser.h): frame counts are whole, from 0
// to an hour of frames; seconds and time limits from 0 to 3600; points on the reference canvas; a clock
// move at most the calendar's span. Nothing may follow a command's last argument.
// The whole script is read first: a line that cannot be read (an unknown command, a missing argument, a
// number out of its range) fails the run before anything runs. A failed command ends the run with exit
// code 1 and a message on `err` naming the script, the line, the command and what was found instead.
// Returns the exit code.
int RunScript(const AutomationContext& context, std::istream& script, const std::string& scriptName,
              std::ostream& out, std::ostream& err);
int RunScriptFile(const AutomationContext& context, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err);

// Runs `frames` frames and writes the screenshot: the `--screenshot FILE.png --frames N` run. Returns the
// exit code, with the reason on `err` on failure.
int TakeScreenshot(const AutomationContext& context, int frames, const std::filesystem::path& file,
                   std::ostream& err);

}  // namespace Swishfall::App

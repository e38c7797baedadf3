/*
 * Plays a parsed script against a live engine, one command at a time, and reports the first
 * failure as text and exit code 1. RunScript parses everything first, then hands the commands to
 * one Runner, whose Run method chooses the action by verb. Actions change the input state, the
 * clock or the UI and then run frames for the game to react; checks read values or elements and
 * throw Failure when they don't match. RunScript catches that and adds the script's name and line.
 * Time passes only through the frames a command runs, so waits are frame counts and not real
 * seconds.
 */
#include "app/automation/ScriptRunner.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/automation/ScriptParser.h"
#include "app/automation/StateDump.h"
#include "app/automation/UiQuery.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonWriter.h"
#include "platform/render/Display.h"
#include "platform/render/KeyNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"

namespace Swishfall::App {

namespace {

// FramesFor makes this 120 frames, the longest Click keeps trying before it reports why it
// couldn't.
constexpr double CLICK_WAIT_SECONDS = 2.0;
// A throw's press is held this long before the drag, and the drag this long before letting go, as a
// player's would; then the ball gets this long to land before the next throw.
constexpr int AIM_FRAMES = 3;
// Counted from the loop pass in which the throw began, not from the ball's release.
constexpr int FRAMES_BETWEEN_THROWS = 80;
// How long throw_until watches a ball still up at the ring before the next throw fetches it anyway.
constexpr int MAX_BALL_WAIT_FRAMES = 120;

// The real clock moved by what the script asked for.
class OffsetWallClock final : public Platform::IWallClock {
public:
    // Still runs with the system's clock, only shifted. Moves add up: +60 and then +30 read 90
    // seconds ahead.
    Platform::DateTime Now() const override { return _system.Now() + _offset; }
    void Advance(Platform::TimeSpan span) { _offset = _offset + span; }

private:
    Platform::SystemWallClock _system;
    Platform::TimeSpan _offset;
};

// A type of its own, so that RunScript catches the script's failures and lets other exceptions
// pass through.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Runner {
public:
    // Keeps references, so the context and the engine must outlive the runner. The engine pointer
    // is dereferenced here; RunScript has already turned null away.
    explicit Runner(const AutomationContext& context) : _context(context), _engine(*context.Engine) {}

    // Returns true for quit.
    bool Run(const ScriptCommand& command) {
        Platform::InputState& input = _engine.GetInput();
        switch (command.Verb) {
            case ScriptVerb::Frames:
                RunFrames(command.Frames);
                break;
            case ScriptVerb::Down:
                input.PointerDown(ToScreen(command.From));
                // Input is given to the engine before the frame, so this frame is the first that
                // can see it. The same order holds for the other input commands.
                RunFrames(1);
                break;
            case ScriptVerb::Move:
                input.PointerMove(ToScreen(command.From));
                RunFrames(1);
                break;
            case ScriptVerb::Up:
                input.PointerUp();
                RunFrames(1);
                break;
            case ScriptVerb::Drag:
                Drag(ToScreen(command.From), ToScreen(command.To), command.Frames);
                break;
            case ScriptVerb::Click:
                Click(command.Path);
                break;
            case ScriptVerb::Type:
                Type(command.Value);
                break;
            case ScriptVerb::WaitFor:
                WaitFor(command.Path, command.Seconds);
                break;
            case ScriptVerb::ExpectText:
                ExpectText(command.Path, command.Value);
                break;
            case ScriptVerb::ExpectVisible:
                ExpectVisible(command.Path, command.Visible);
                break;
            case ScriptVerb::ExpectValue:
                ExpectValue(command.Name, command.Value);
                break;
            case ScriptVerb::ExpectSteady:
                ExpectSteady(command.Name, command.Frames);
                break;
            case ScriptVerb::WaitUntil:
                PlayUntil(command, false);
                break;
            case ScriptVerb::ThrowUntil:
                PlayUntil(command, true);
                break;
            case ScriptVerb::Throw:
                Throw(command.Target);
                break;
            case ScriptVerb::Dump: {
                // Opening empties an existing file; a relative name is resolved against the
                // process's working directory.
                std::ofstream stream(command.File);
                if (!stream) {
                    throw Failure("cannot write " + command.File);
                }
                DumpState(_context, stream);
                break;
            }
            case ScriptVerb::Screenshot: {
                std::string error;
                if (!Platform::Screenshot(command.File, &error)) {
                    throw Failure(error);
                }
                break;
            }
            case ScriptVerb::Clock:
                Clock(command.Seconds);
                break;
            case ScriptVerb::Key:
                PressKey(command.Key);
                break;
            case ScriptVerb::Focus:
                // The callback is optional in the context, and calling an empty std::function
                // would throw std::bad_function_call, which RunScript doesn't catch.
                if (!_context.SetFocused) {
                    throw Failure("this run has no window focus to change");
                }
                _context.SetFocused(command.Visible);
                RunFrames(1);
                break;
            case ScriptVerb::Quit:
                return true;
        }
        return false;
    }

private:
    // A named reading: "store.KEY" is the stored value, anything else one of the context's values.
    std::string ValueOf(const std::string& name) const {
        static const std::string STORE_PREFIX = "store.";
        // rfind from position 0 can match at the start and nowhere else, so this is a prefix test:
        // "store.abc" reads the key "abc".
        if (name.rfind(STORE_PREFIX, 0) == 0) {
            if (_context.Store == nullptr) {
                throw Failure("no store to read " + name + " from");
            }
            return StoredText(*_context.Store, name.substr(STORE_PREFIX.size()));
        }
        std::string known;
        // The first entry with the name wins. Names passed over are collected on the way, so a
        // failed search already has the full list for its message.
        for (const auto& [valueName, read] : _context.Values) {
            if (valueName == name) {
                return read();
            }
            known += (known.empty() ? "" : ", ") + valueName;
        }
        throw Failure("unknown value '" + name + "'; known: " + known + " and store.KEY");
    }

    void Drag(Platform::Vector2 from, Platform::Vector2 to, long long frames) {
        Platform::InputState& input = _engine.GetInput();
        input.PointerDown(from);
        RunFrames(1);
        for (long long i = 1; i <= frames; ++i) {
            // With 4 frames t runs 0.25, 0.5, 0.75, 1, so the last move lands exactly on the end
            // point before the release. The count must be at least 1 for the pointer to move at
            // all; the parser raises 0 to 1.
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            input.PointerMove(Platform::Vector2::Lerp(from, to, t));
            RunFrames(1);
        }
        input.PointerUp();
        RunFrames(1);
    }

    // One aimed throw, as the built-in player makes it: press, drag from the hand towards the target, let go.
    void Throw(const std::string& target) {
        // Both callbacks are tested before the press, so a run without a player fails with no
        // input sent.
        if (!_context.AimPress || !_context.AimDrag) {
            throw Failure("this run has no player to aim with");
        }
        Platform::InputState& input = _engine.GetInput();
        const Platform::Vector2 press = _context.AimPress();
        input.PointerDown(press);
        // The press gets its frame before AimDrag is asked, so the drag is worked out from the
        // state after that frame.
        RunFrames(1);
        std::optional<Platform::Vector2> drag;
        try {
            drag = _context.AimDrag(target);
        } catch (const std::invalid_argument& e) {
            // Released before failing, so that the pointer isn't left pressed; the branch below
            // does likewise.
            input.PointerUp();
            throw Failure(e.what());
        }
        if (!drag) {
            input.PointerUp();
            RunFrames(1);
            throw Failure("there is no " + target + " to throw at now");
        }
        // The drag is an offset from the press point, not a position. A press at (540, 300) with a
        // drag of (10, 200) moves the pointer to (550, 500).
        input.PointerMove({press.x + drag->x, press.y + drag->y});
        RunFrames(AIM_FRAMES);
        input.PointerUp();
        RunFrames(1);
    }

    // Runs frames, throwing now and then when asked to, until the value reads as wanted.
    void PlayUntil(const ScriptCommand& command, bool throwing) {
        const long long frames = FramesFor(command.Seconds);
        // Zero lets the first throw go in the first pass, unless a ball is already in play.
        long long nextThrow = 0;
        for (long long i = 0;; ++i) {
            // Read before any frame runs, so a value that already matches returns at once, and a
            // limit of 0 seconds still gets one check.
            const std::string value = ValueOf(command.Name);
            if (value == command.Value) {
                return;
            }
            if (i >= frames) {
                throw Failure(command.Name + " is '" + value + "' after " +
                              Platform::ShortestText(command.Seconds) + " s, not '" + command.Value + "'");
            }
            // With a throw at pass 0, nextThrow is 80. A ball still in play then holds the next
            // throw back until pass 200 (80 + 120) at the latest, when the second condition turns
            // false and the throw goes ahead.
            const bool waitForBall =
                _context.BallInPlay && i < nextThrow + MAX_BALL_WAIT_FRAMES && _context.BallInPlay();
            if (throwing && i >= nextThrow && !waitForBall) {
                // A Failure from Throw, such as a target that isn't there, ends the whole command.
                // The five frames a throw runs itself are not counted in i.
                Throw(command.Target);
                nextThrow = i + FRAMES_BETWEEN_THROWS;
            }
            RunFrames(1);
        }
    }

    // Reference-canvas pixels to screen pixels.
    Platform::Vector2 ToScreen(Platform::Vector2 canvas) const {
        // Uses the current screen size at each call, so script coordinates keep their meaning at
        // any resolution.
        return Platform::UI::Canvas::CanvasToScreen(canvas, _engine.GetInput().ScreenWidth(),
                                                    _engine.GetInput().ScreenHeight());
    }

    void RunFrames(long long frames) {
        // The parser holds every count to this already; a guard, so no command can run away.
        if (frames > ScriptLimits::MAX_FRAMES) {
            throw Failure("at most " + std::to_string(ScriptLimits::MAX_FRAMES) + " frames in one command");
        }
        for (long long i = 0; i < frames; ++i) {
            // Asked before every frame, since a frame can itself pause or resume the game. A
            // suspended frame still runs and counts towards the command's limit, but with a
            // duration of zero.
            const bool suspended = _context.Suspended && _context.Suspended();
            _engine.RunFrame(suspended ? 0.0 : Platform::Engine::HEADLESS_FRAME_SECONDS);
        }
    }

    // The way the window passes a key on: to the UI event system, which takes it in the next frame.
    void PressKey(Platform::KeyCode key) {
        // Looked up at each key press and not kept, as there may be no event system at this
        // moment.
        auto* events = Platform::UI::UIEventSystem::TryCurrent();
        if (events == nullptr) {
            throw Failure("there is no UI to press " + std::string(Platform::KeyName(key)) + " on");
        }
        events->OnKey(key);
        RunFrames(1);
    }

    // The element's centre on the screen once it can be clicked: visible and the topmost thing there.
    // Nullopt with the reason while it cannot.
    std::optional<Platform::Vector2> ClickPoint(const std::string& path, std::string& reason) {
        // Found anew on each call, because the frames Click runs between attempts may create or
        // remove the element.
        Platform::GameObject* object = UiQuery::Find(_engine, path);
        if (object == nullptr) {
            reason = "no element at " + path;
            return std::nullopt;
        }
        if (!UiQuery::IsVisible(*object)) {
            reason = path + " is not visible";
            return std::nullopt;
        }
        const auto rect = UiQuery::CanvasRect(_engine, *object);
        if (!rect) {
            reason = path + " has no rectangle on the screen";
            return std::nullopt;
        }
        const Platform::Vector2 centre = ToScreen(rect->Centre());
        // Without an event system nothing can be asked about covering, so the centre is accepted
        // as it is.
        if (auto* events = Platform::UI::UIEventSystem::TryCurrent()) {
            Platform::GameObject* top = events->Raycast(centre);
            bool onTarget = false;
            // The hit may be a child, such as a label on a button, so the walk goes up through the
            // parents; meeting the wanted element anywhere on the way counts as hitting it.
            for (Platform::GameObject* o = top; o != nullptr; o = o->Parent()) {
                onTarget = onTarget || o == object;
            }
            // A ray that hits nothing isn't treated as covered; the centre is then returned all
            // the same.
            if (top != nullptr && !onTarget) {
                reason = path + " is covered by " + UiQuery::PathOf(*top);
                return std::nullopt;
            }
        }
        return centre;
    }

    // Waits a moment for the element to become clickable, as a player waits for a fade to end.
    void Click(const std::string& path) {
        const long long frames = FramesFor(CLICK_WAIT_SECONDS);
        std::string reason;
        // The first attempt comes before any frame, so an element that is ready is clicked without
        // delay. After the loop, reason belongs to the latest attempt.
        std::optional<Platform::Vector2> centre = ClickPoint(path, reason);
        for (long long i = 0; !centre && i < frames; ++i) {
            RunFrames(1);
            centre = ClickPoint(path, reason);
        }
        if (!centre) {
            throw Failure(reason);
        }
        _engine.GetInput().PointerDown(*centre);
        // Press and release get a frame each, so the engine sees the button down in one and up in
        // the next.
        RunFrames(1);
        _engine.GetInput().PointerUp();
        RunFrames(1);
    }

    void Type(const std::string& text) {
        Platform::UI::UIEventSystem* events = Platform::UI::UIEventSystem::TryCurrent();
        // Text goes to whichever field has the focus, so a script has to click the field first.
        if (events == nullptr || events->Focused() == nullptr) {
            throw Failure("no text field has the keyboard (click one first)");
        }
        events->OnTextInput(text);
        RunFrames(1);
    }

    void WaitFor(const std::string& path, double seconds) {
        const long long frames = FramesFor(seconds);
        for (long long i = 0;; ++i) {
            Platform::GameObject* object = UiQuery::Find(_engine, path);
            // Tested before the limit, so the element is looked at once more after the last frame.
            // The default 5 seconds make 300 frames and 301 looks.
            if (object != nullptr && UiQuery::IsVisible(*object)) {
                return;
            }
            if (i >= frames) {
                throw Failure(
                    "not visible after " + Platform::ShortestText(seconds) + " s; found " +
                    (object == nullptr ? std::string("no such element") : std::string("it hidden")));
            }
            RunFrames(1);
        }
    }

    void ExpectValue(const std::string& name, const std::string& expected) {
        const std::string value = ValueOf(name);
        if (value != expected) {
            throw Failure("expected " + name + " '" + expected + "', found '" + value + "'");
        }
    }

    void ExpectSteady(const std::string& name, long long frames) {
        // An unknown name fails here, even when the frame count is 0 and nothing is compared.
        const std::string before = ValueOf(name);
        for (long long i = 0; i < frames; ++i) {
            RunFrames(1);
            // Compared after every frame with the first reading, so a value that changes and
            // returns in a later frame is still caught.
            if (const std::string now = ValueOf(name); now != before) {
                throw Failure(name + " went from '" + before + "' to '" + now + "' after " +
                              std::to_string(i + 1) + " frames");
            }
        }
    }

    void ExpectText(const std::string& path, const std::string& expected) {
        Platform::GameObject* object = UiQuery::Find(_engine, path);
        if (object == nullptr) {
            throw Failure("expected text '" + expected + "', found no element at " + path);
        }
        const std::optional<std::string> text = UiQuery::TextOf(*object);
        // An element that has no text at all is reported apart from one whose text differs; an
        // empty text counts as text.
        if (!text) {
            throw Failure("expected text '" + expected + "', found an element without text");
        }
        if (*text != expected) {
            throw Failure("expected text '" + expected + "', found '" + *text + "'");
        }
    }

    void ExpectVisible(const std::string& path, bool expected) {
        Platform::GameObject* object = UiQuery::Find(_engine, path);
        // A missing element counts as not visible, so "expect PATH visible false" also passes when
        // nothing exists at the path.
        const bool visible = object != nullptr && UiQuery::IsVisible(*object);
        if (visible != expected) {
            throw Failure(std::string("expected visible ") + (expected ? "true" : "false") + ", found " +
                          (object == nullptr ? "no such element" : (visible ? "it visible" : "it hidden")));
        }
    }

    // The clock may go anywhere in the calendar (years 1 to 9999) and no further.
    void Clock(double seconds) {
        const Platform::TimeSpan span = Platform::TimeSpan::FromSeconds(seconds);
        // The first move of a run puts a clock on the engine that starts from the system's.
        const bool own = !_context.AdvanceClock && _clock == nullptr;
        // The starting point must be the clock that the move will apply to: the system's just
        // before the first own move, otherwise whatever the engine reads now.
        const Platform::DateTime from = own ? Platform::SystemWallClock().Now() : _engine.WallClock().Now();
        const std::int64_t now = from.Ticks;
        std::int64_t moved = 0;
        // The overflow test comes first, because a wrapped sum could land inside the range and
        // pass. All of it happens before anything moves, so a refused command leaves the clock as
        // it was.
        if (__builtin_add_overflow(now, span.Ticks, &moved) || moved < Platform::DateTime::MinValue().Ticks ||
            moved > Platform::DateTime::MaxValue().Ticks) {
            throw Failure("the clock would leave the calendar (years 1 to 9999); it reads " +
                          from.ToIsoString());
        }
        // A host that supplies its own way of moving the clock takes precedence, and no offset
        // clock is made.
        if (_context.AdvanceClock) {
            _context.AdvanceClock(seconds);
            return;
        }
        if (_clock == nullptr) {
            // What the engine's clock reads from now on; everything holding the engine's clock follows.
            _clock = std::make_shared<OffsetWallClock>();
            // Installed once per run. The runner keeps its pointer so that later clock commands
            // move this same object.
            _engine.SetWallClock(_clock);
        }
        _clock->Advance(span);
    }

    const AutomationContext& _context;
    Platform::Engine& _engine;
    std::shared_ptr<OffsetWallClock> _clock;
};

}  // namespace

int RunScript(const AutomationContext& context, std::istream& script, const std::string& scriptName,
              [[maybe_unused]] std::ostream& out, std::ostream& err) {
    if (context.Engine == nullptr) {
        err << scriptName << ": no engine to run the script on\n";
        return 1;
    }
    // Read whole before anything runs: a line that cannot be read fails the run at once, not after the
    // commands before it have played.
    const ParsedScript parsed = ParseScript(script);
    // Commands that were read before the bad line are not run.
    if (parsed.Error) {
        err << ScriptFailure(scriptName, parsed.Error->Line, parsed.Error->Text, parsed.Error->Reason)
            << "\n";
        return 1;
    }
    Runner runner(context);
    for (const ScriptCommand& command : parsed.Commands) {
        try {
            // The command runs first, then the quit request is checked. A player's yes therefore
            // ends the run after the current command has finished, and counts as success, like the
            // quit command.
            if (runner.Run(command) || (context.QuitRequested && context.QuitRequested())) {
                return 0;
            }
        } catch (const Failure& failure) {
            err << ScriptFailure(scriptName, command.Line, command.Text, failure.what()) << "\n";
            // The first failure ends the run; later commands would start from a state the script
            // didn't expect.
            return 1;
        }
    }
    return 0;
}

int RunScriptFile(const AutomationContext& context, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err) {
    std::ifstream stream(file);
    if (!stream) {
        err << "cannot read the script " << file.string() << "\n";
        return 1;
    }
    // The path as text becomes the script's name in front of each failure message.
    return RunScript(context, stream, file.string(), out, err);
}

int TakeScreenshot(const AutomationContext& context, int frames, const std::filesystem::path& file,
                   std::ostream& err) {
    if (context.Engine == nullptr) {
        err << "no engine to take a screenshot of\n";
        return 1;
    }
    // A negative count becomes 0, so the picture is taken of the present state. This drives the
    // engine directly, without a Runner, so Suspended is not consulted.
    context.Engine->RunFrames(std::max(0, frames));
    std::string error;
    if (!Platform::Screenshot(file, &error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace Swishfall::App

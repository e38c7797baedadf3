#include "app/automation/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/automation/StateDump.h"
#include "app/automation/UiQuery.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"

namespace Swishfall::App {

namespace {

constexpr double DEFAULT_WAIT_SECONDS = 5.0;
constexpr double DEFAULT_PLAY_SECONDS = 60.0;
constexpr double CLICK_WAIT_SECONDS = 2.0;
// A throw's press is held this long before the drag, and the drag this long before letting go, as a
// player's would; then the ball gets this long to land before the next throw.
constexpr int AIM_FRAMES = 3;
constexpr int FRAMES_BETWEEN_THROWS = 80;
constexpr int FRAMES_PER_SECOND = 60;
// A cap on one command's frames, so a typo like "frames 100000000" cannot hang a test run.
constexpr long long MAX_FRAMES = 60LL * 60 * 60;

// The real clock moved by what the script asked for.
class OffsetWallClock final : public Platform::IWallClock {
public:
    Platform::DateTime Now() const override { return _system.Now() + _offset; }
    void Advance(double seconds) { _offset = _offset + Platform::TimeSpan::FromSeconds(seconds); }

private:
    Platform::SystemWallClock _system;
    Platform::TimeSpan _offset;
};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

class Runner {
public:
    Runner(const AutomationContext& context, std::ostream& out)
        : _context(context), _engine(*context.Engine), _out(out) {}

    // Returns true for quit.
    bool Run(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "frames") {
            RunFrames(Count(words, "a frame count"));
        } else if (command == "seconds") {
            RunFrames(static_cast<long long>(std::ceil(Number(words, "seconds") * FRAMES_PER_SECOND)));
        } else if (command == "down") {
            const Platform::Vector2 p = Point(words);
            _engine.GetInput().PointerDown(p);
            RunFrames(1);
        } else if (command == "move") {
            _engine.GetInput().PointerMove(Point(words));
            RunFrames(1);
        } else if (command == "up") {
            _engine.GetInput().PointerUp();
            RunFrames(1);
        } else if (command == "drag") {
            const Platform::Vector2 from = Point(words);
            const Platform::Vector2 to = Point(words);
            const long long frames = std::max(1LL, Count(words, "a frame count"));
            _engine.GetInput().PointerDown(from);
            RunFrames(1);
            for (long long i = 1; i <= frames; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(frames);
                _engine.GetInput().PointerMove(Platform::Vector2::Lerp(from, to, t));
                RunFrames(1);
            }
            _engine.GetInput().PointerUp();
            RunFrames(1);
        } else if (command == "click") {
            Click(Path(words));
        } else if (command == "wait_for") {
            const std::string path = Path(words);
            double seconds = DEFAULT_WAIT_SECONDS;
            if (std::string more; words >> more) {
                seconds = ParseNumber(more, "seconds");
            }
            WaitFor(path, seconds);
        } else if (command == "expect") {
            Expect(words);
        } else if (command == "wait_until") {
            const Condition condition = ReadCondition(words);
            PlayUntil(condition, false);
        } else if (command == "throw_until") {
            const Condition condition = ReadCondition(words);
            PlayUntil(condition, true);
        } else if (command == "throw") {
            std::string target = "hoop";
            words >> target;
            Throw(target);
        } else if (command == "dump") {
            const std::string file = Rest(words, "a file name");
            std::ofstream stream(file);
            if (!stream) {
                throw Failure("cannot write " + file);
            }
            DumpState(_context, stream);
        } else if (command == "screenshot") {
            const std::string file = Rest(words, "a file name");
            std::string error;
            if (!Platform::Screenshot(file, &error)) {
                throw Failure(error);
            }
        } else if (command == "clock") {
            Clock(Number(words, "seconds, like +3600"));
        } else if (command == "quit") {
            return true;
        } else {
            throw Failure("unknown command '" + command + "'");
        }
        return false;
    }

private:
    struct Condition {
        std::string Name;
        std::string Value;
        double Seconds = DEFAULT_PLAY_SECONDS;
        std::string Target = "hoop";
    };

    Condition ReadCondition(std::istringstream& words) {
        Condition condition;
        if (!(words >> condition.Name >> condition.Value)) {
            throw Failure("expected a value name and the value to reach");
        }
        ValueOf(condition.Name);
        if (std::string more; words >> more) {
            condition.Seconds = ParseNumber(more, "seconds");
        }
        if (std::string target; words >> target) {
            condition.Target = target;
        }
        return condition;
    }

    // A named reading: "store.KEY" is the stored value, anything else one of the context's values.
    std::string ValueOf(const std::string& name) const {
        static const std::string STORE_PREFIX = "store.";
        if (name.rfind(STORE_PREFIX, 0) == 0) {
            if (_context.Store == nullptr) {
                throw Failure("no store to read " + name + " from");
            }
            return StoredText(*_context.Store, name.substr(STORE_PREFIX.size()));
        }
        std::string known;
        for (const auto& [valueName, read] : _context.Values) {
            if (valueName == name) {
                return read();
            }
            known += (known.empty() ? "" : ", ") + valueName;
        }
        throw Failure("unknown value '" + name + "'; known: " + known + " and store.KEY");
    }

    // One aimed throw, as the built-in player makes it: press, drag from the hand towards the target, let go.
    void Throw(const std::string& target) {
        if (!_context.AimPress || !_context.AimDrag) {
            throw Failure("this run has no player to aim with");
        }
        Platform::InputState& input = _engine.GetInput();
        const Platform::Vector2 press = _context.AimPress();
        input.PointerDown(press);
        RunFrames(1);
        std::optional<Platform::Vector2> drag;
        try {
            drag = _context.AimDrag(target);
        } catch (const std::invalid_argument& e) {
            input.PointerUp();
            throw Failure(e.what());
        }
        if (!drag) {
            input.PointerUp();
            RunFrames(1);
            throw Failure("there is no " + target + " to throw at now");
        }
        input.PointerMove({press.x + drag->x, press.y + drag->y});
        RunFrames(AIM_FRAMES);
        input.PointerUp();
        RunFrames(1);
    }

    // Runs frames, throwing now and then when asked to, until the value reads as wanted.
    void PlayUntil(const Condition& condition, bool throwing) {
        const auto frames = static_cast<long long>(std::ceil(condition.Seconds * FRAMES_PER_SECOND));
        long long nextThrow = 0;
        for (long long i = 0;; ++i) {
            const std::string value = ValueOf(condition.Name);
            if (value == condition.Value) {
                return;
            }
            if (i >= frames) {
                throw Failure(condition.Name + " is '" + value + "' after " +
                              Trim(std::to_string(condition.Seconds)) + " s, not '" + condition.Value + "'");
            }
            if (throwing && i >= nextThrow) {
                Throw(condition.Target);
                nextThrow = i + FRAMES_BETWEEN_THROWS;
            }
            RunFrames(1);
        }
    }

    static double ParseNumber(const std::string& text, const char* what) {
        try {
            std::size_t used = 0;
            const double value = std::stod(text, &used);
            if (used != text.size() || !std::isfinite(value)) {
                throw std::invalid_argument(text);
            }
            return value;
        } catch (const std::logic_error&) {
            throw Failure(std::string("expected ") + what + ", found '" + text + "'");
        }
    }

    static double Number(std::istringstream& words, const char* what) {
        std::string word;
        if (!(words >> word)) {
            throw Failure(std::string("expected ") + what);
        }
        return ParseNumber(word, what);
    }

    static long long Count(std::istringstream& words, const char* what) {
        const double value = Number(words, what);
        if (value < 0 || value != std::floor(value)) {
            throw Failure(std::string("expected ") + what + " (a whole number of 0 or more)");
        }
        return static_cast<long long>(value);
    }

    static std::string Path(std::istringstream& words) {
        std::string path;
        if (!(words >> path)) {
            throw Failure("expected a UI path");
        }
        return path;
    }

    static std::string Rest(std::istringstream& words, const char* what) {
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        if (rest.empty()) {
            throw Failure(std::string("expected ") + what);
        }
        return rest;
    }

    // Reference-canvas pixels to screen pixels.
    Platform::Vector2 Point(std::istringstream& words) const {
        const auto x = static_cast<float>(Number(words, "an x coordinate"));
        const auto y = static_cast<float>(Number(words, "a y coordinate"));
        return Platform::UI::Canvas::CanvasToScreen({x, y}, _engine.GetInput().ScreenWidth(),
                                                    _engine.GetInput().ScreenHeight());
    }

    void RunFrames(long long frames) {
        if (frames > MAX_FRAMES) {
            throw Failure("at most " + std::to_string(MAX_FRAMES) + " frames in one command");
        }
        for (long long i = 0; i < frames; ++i) {
            _engine.RunFrame(Platform::Engine::HEADLESS_FRAME_SECONDS);
        }
    }

    Platform::GameObject& Visible(const std::string& path) {
        Platform::GameObject* object = UiQuery::Find(_engine, path);
        if (object == nullptr) {
            throw Failure("no element at " + path);
        }
        if (!UiQuery::IsVisible(*object)) {
            throw Failure(path + " is not visible");
        }
        return *object;
    }

    // The element's centre on the screen once it can be clicked: visible and the topmost thing there.
    // Nullopt with the reason while it cannot.
    std::optional<Platform::Vector2> ClickPoint(const std::string& path, std::string& reason) {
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
        const int w = _engine.GetInput().ScreenWidth();
        const int h = _engine.GetInput().ScreenHeight();
        const Platform::Vector2 centre = Platform::UI::Canvas::CanvasToScreen(rect->Centre(), w, h);
        if (auto* events = Platform::UI::UIEventSystem::TryCurrent()) {
            Platform::GameObject* top = events->Raycast(centre);
            bool onTarget = false;
            for (Platform::GameObject* o = top; o != nullptr; o = o->Parent()) {
                onTarget = onTarget || o == object;
            }
            if (top != nullptr && !onTarget) {
                reason = path + " is covered by " + UiQuery::PathOf(*top);
                return std::nullopt;
            }
        }
        return centre;
    }

    // Waits a moment for the element to become clickable, as a player waits for a fade to end.
    void Click(const std::string& path) {
        const auto frames = static_cast<long long>(std::ceil(CLICK_WAIT_SECONDS * FRAMES_PER_SECOND));
        std::string reason;
        std::optional<Platform::Vector2> centre = ClickPoint(path, reason);
        for (long long i = 0; !centre && i < frames; ++i) {
            RunFrames(1);
            centre = ClickPoint(path, reason);
        }
        if (!centre) {
            throw Failure(reason);
        }
        _engine.GetInput().PointerDown(*centre);
        RunFrames(1);
        _engine.GetInput().PointerUp();
        RunFrames(1);
    }

    void WaitFor(const std::string& path, double seconds) {
        const long long frames = static_cast<long long>(std::ceil(seconds * FRAMES_PER_SECOND));
        for (long long i = 0;; ++i) {
            Platform::GameObject* object = UiQuery::Find(_engine, path);
            if (object != nullptr && UiQuery::IsVisible(*object)) {
                return;
            }
            if (i >= frames) {
                throw Failure(
                    "not visible after " + Trim(std::to_string(seconds)) + " s; found " +
                    (object == nullptr ? std::string("no such element") : std::string("it hidden")));
            }
            RunFrames(1);
        }
    }

    // expect value NAME VALUE | expect steady NAME FRAMES
    void ExpectValue(const std::string& kind, std::istringstream& words) {
        std::string name;
        if (!(words >> name)) {
            throw Failure("expected a value name");
        }
        if (kind == "value") {
            const std::string expected = Rest(words, "the expected value");
            const std::string value = ValueOf(name);
            if (value != expected) {
                throw Failure("expected " + name + " '" + expected + "', found '" + value + "'");
            }
            return;
        }
        const long long frames = Count(words, "a frame count");
        const std::string before = ValueOf(name);
        for (long long i = 0; i < frames; ++i) {
            RunFrames(1);
            if (const std::string now = ValueOf(name); now != before) {
                throw Failure(name + " went from '" + before + "' to '" + now + "' after " +
                              std::to_string(i + 1) + " frames");
            }
        }
    }

    void Expect(std::istringstream& words) {
        const std::string path = Path(words);
        if (path == "value" || path == "steady") {
            ExpectValue(path, words);
            return;
        }
        std::string what;
        words >> what;
        Platform::GameObject* object = UiQuery::Find(_engine, path);
        if (what == "text") {
            std::string expected = Rest(words, "the expected text");
            if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"') {
                expected = expected.substr(1, expected.size() - 2);
            }
            if (object == nullptr) {
                throw Failure("expected text '" + expected + "', found no element at " + path);
            }
            const std::optional<std::string> text = UiQuery::TextOf(*object);
            if (!text) {
                throw Failure("expected text '" + expected + "', found an element without text");
            }
            if (*text != expected) {
                throw Failure("expected text '" + expected + "', found '" + *text + "'");
            }
        } else if (what == "visible") {
            const std::string value = Rest(words, "true or false");
            if (value != "true" && value != "false") {
                throw Failure("expected true or false, found '" + value + "'");
            }
            const bool expected = value == "true";
            const bool visible = object != nullptr && UiQuery::IsVisible(*object);
            if (visible != expected) {
                throw Failure(
                    std::string("expected visible ") + value + ", found " +
                    (object == nullptr ? "no such element" : (visible ? "it visible" : "it hidden")));
            }
        } else {
            throw Failure("expect takes 'text' or 'visible', found '" + what + "'");
        }
    }

    void Clock(double seconds) {
        if (_context.AdvanceClock) {
            _context.AdvanceClock(seconds);
            return;
        }
        if (_clock == nullptr) {
            // What the engine's clock reads from now on; everything holding the engine's clock follows.
            _clock = std::make_shared<OffsetWallClock>();
            _engine.SetWallClock(_clock);
        }
        _clock->Advance(seconds);
    }

    const AutomationContext& _context;
    Platform::Engine& _engine;
    std::ostream& _out;
    std::shared_ptr<OffsetWallClock> _clock;
};

}  // namespace

int RunScript(const AutomationContext& context, std::istream& script, const std::string& scriptName,
              std::ostream& out, std::ostream& err) {
    if (context.Engine == nullptr) {
        err << scriptName << ": no engine to run the script on\n";
        return 1;
    }
    Runner runner(context, out);
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        const std::string command = Trim(hash == std::string::npos ? line : line.substr(0, hash));
        if (command.empty()) {
            continue;
        }
        try {
            if (runner.Run(command)) {
                return 0;
            }
        } catch (const Failure& failure) {
            err << scriptName << ":" << number << ": `" << command << "` failed: " << failure.what() << "\n";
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
    return RunScript(context, stream, file.string(), out, err);
}

int TakeScreenshot(const AutomationContext& context, int frames, const std::filesystem::path& file,
                   std::ostream& err) {
    if (context.Engine == nullptr) {
        err << "no engine to take a screenshot of\n";
        return 1;
    }
    context.Engine->RunFrames(std::max(0, frames));
    std::string error;
    if (!Platform::Screenshot(file, &error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace Swishfall::App

/*
 * Turns script text into a list of checked commands without running any. ParseScript cuts the text
 * into lines, ParseScriptLine strips the comment and takes the verb, and ReadArguments fills the
 * fields which that verb uses. They share a Words reader that consumes the line from the left, so
 * arguments must be read in their written order. A bad word throws ScriptSyntaxError, which
 * ParseScript turns into the script's error before it stops. The numeric ranges are data in
 * NumberRange, used both for the check and for the message.
 */
#include "app/automation/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/engine/JsonWriter.h"
#include "platform/render/KeyNames.h"

namespace Swishfall::App {

namespace {

// Used when wait_for names no time limit; wait_until and throw_until fall back to the longer one
// below.
constexpr double DEFAULT_WAIT_SECONDS = 5.0;
constexpr double DEFAULT_PLAY_SECONDS = 60.0;
// The highest time limit, 3600 s, gives 3600 * 60 = 216000 frames, which is exactly MAX_FRAMES.
// Changing one of the three means changing the others.
constexpr int FRAMES_PER_SECOND = 60;

// A fixed set instead of std::isspace, which depends on the locale and must not be given a
// negative char.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Text as a message shows it: control bytes but tab as \xNN, and past `limit` bytes only its start and
// its size.
std::string Shown(std::string_view text, std::size_t limit) {
    // Counted in bytes, not characters. With a limit of 40 and a two-byte character at bytes 39
    // and 40, byte 40 is a continuation byte, so the cut moves back to 39 and drops the whole
    // character.
    std::size_t keep = text.size();
    if (keep > limit) {
        keep = limit;
        // Not inside a UTF-8 sequence.
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0U) == 0x80U) {
            --keep;
        }
    }
    std::string shown;
    for (const char c : text.substr(0, keep)) {
        // Unsigned, so that UTF-8 bytes of 0x80 and up don't compare as below 0x20; they are
        // copied as they are. Byte 0x1B becomes \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20U && c != '\t') || byte == 0x7FU) {
            constexpr std::string_view HEX = "0123456789abcdef";
            shown += "\\x";
            shown += HEX[byte >> 4U];
            shown += HEX[byte & 0xFU];
        } else {
            shown += c;
        }
    }
    if (keep < text.size()) {
        shown += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return shown;
}

// A word quoted in a reason.
std::string Quote(std::string_view word) {
    constexpr std::size_t MAX_QUOTED = 40;
    return "'" + Shown(word, MAX_QUOTED) + "'";
}

// What a number means and where it may lie; the message of a bad one says both.
struct NumberRange {
    // Both bounds are inclusive. The text is not copied, so it must be a string literal or live as
    // long as the range.
    const char* What;
    double Min;
    double Max;
    bool Whole;
    const char* Note = nullptr;

    // For X this gives "an x coordinate (from 0 to 1080 on the reference canvas)". Callers put
    // "expected " before it.
    std::string Describe() const {
        std::string text = std::string(What) + " (" + (Whole ? "a whole number from " : "from ") +
                           Platform::ShortestText(Min) + " to " + Platform::ShortestText(Max);
        if (Note != nullptr) {
            text += std::string(" ") + Note;
        }
        return text + ")";
    }
};

constexpr NumberRange FRAME_COUNT{"a frame count", 0.0, static_cast<double>(ScriptLimits::MAX_FRAMES), true};
constexpr NumberRange SECONDS{"seconds", 0.0, ScriptLimits::MAX_SECONDS, false};
constexpr NumberRange X{"an x coordinate", 0.0, ScriptLimits::CANVAS_WIDTH, false, "on the reference canvas"};
constexpr NumberRange Y{"a y coordinate", 0.0, ScriptLimits::CANVAS_HEIGHT, false, "on the reference canvas"};
// The one range that goes below zero, as the clock can be moved back.
constexpr NumberRange CLOCK{"seconds, like +3600", -ScriptLimits::MAX_CLOCK_SECONDS,
                            ScriptLimits::MAX_CLOCK_SECONDS, false};

// The words of one line, split at white space, as a stream would split them.
class Words {
public:
    // Keeps a view and no copy, so the line must outlive this object. Whatever is read is gone
    // from the view, and there is no way to step back.
    explicit Words(std::string_view text) : _rest(text) {}

    // Nullopt means the line is used up; repeating the call then gives nullopt again.
    std::optional<std::string> Next() {
        _rest = Trim(_rest);
        if (_rest.empty()) {
            return std::nullopt;
        }
        std::size_t end = 0;
        while (end < _rest.size() && !IsSpace(_rest[end])) {
            ++end;
        }
        std::string word(_rest.substr(0, end));
        _rest.remove_prefix(end);
        return word;
    }

    std::string Required(const std::string& what) {
        std::optional<std::string> word = Next();
        if (!word) {
            throw ScriptSyntaxError("expected " + what);
        }
        return *word;
    }

    // Everything left on the line, trimmed; it must not be empty.
    std::string Rest(const std::string& what) {
        const std::string_view rest = Trim(_rest);
        // Leaves nothing behind, so an End() after this call passes.
        _rest = {};
        if (rest.empty()) {
            throw ScriptSyntaxError("expected " + what);
        }
        return std::string(rest);
    }

    double Number(const NumberRange& range) {
        const std::optional<std::string> word = Next();
        if (!word) {
            throw ScriptSyntaxError("expected " + range.Describe());
        }
        return ParseNumber(*word, range);
    }

    // Nullopt only when no word is left. A word that is there but isn't a valid number throws; it
    // is not left for the next argument.
    std::optional<double> OptionalNumber(const NumberRange& range) {
        const std::optional<std::string> word = Next();
        if (!word) {
            return std::nullopt;
        }
        return ParseNumber(*word, range);
    }

    // Nothing may follow the command's last argument.
    void End() {
        // Catches surplus arguments: "up 5" fails here because of the 5.
        if (const std::optional<std::string> word = Next()) {
            throw ScriptSyntaxError("expected the end of the line, found " + Quote(*word));
        }
    }

    static double ParseNumber(const std::string& word, const NumberRange& range) {
        // from_chars reads no sign '+' and no white space, and is the same in every locale.
        std::string_view digits = word;
        // Drops one leading plus, so "+3600" reads as 3600. "+-5" and "++5" keep theirs and are
        // then refused by from_chars, as is a lone "+".
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+') {
            digits.remove_prefix(1);
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole word must be used: "5x" parses as 5 but stops before the x, so it is refused.
        const bool read = error == std::errc() && end == digits.data() + digits.size();
        // Out of double's range (1e400), infinite, not a number, outside the range or not whole: all refused
        // before any conversion, so no value is ever cast that does not fit.
        if (!read || !std::isfinite(value) || value < range.Min || value > range.Max ||
            (range.Whole && value != std::floor(value))) {
            throw ScriptSyntaxError("expected " + range.Describe() + ", found " + Quote(word));
        }
        return value;
    }

private:
    std::string_view _rest;
};

// Throws if either coordinate is missing or off the canvas. Separate statements keep x read before
// y.
Platform::Vector2 Point(Words& words) {
    const auto x = static_cast<float>(words.Number(X));
    const auto y = static_cast<float>(words.Number(Y));
    return {x, y};
}

// wait_until and throw_until: NAME VALUE [SECONDS [TARGET]]
void ReadCondition(Words& words, ScriptCommand& command, bool withTarget) {
    // The value is a single word here, unlike in "expect value", which takes the rest of the line.
    std::optional<std::string> name = words.Next();
    std::optional<std::string> value = words.Next();
    if (!name || !value) {
        throw ScriptSyntaxError("expected a value name and the value to reach");
    }
    command.Name = std::move(*name);
    command.Value = std::move(*value);
    // The seconds come before the target, so a target can't be given without them: "throw_until
    // NAME VALUE booster" fails because booster is read as a number.
    command.Seconds = words.OptionalNumber(SECONDS).value_or(DEFAULT_PLAY_SECONDS);
    // For wait_until a fourth argument stays unread, and the End() in ReadArguments rejects it.
    if (withTarget) {
        if (std::optional<std::string> target = words.Next()) {
            command.Target = std::move(*target);
        }
    }
}

// expect PATH text VALUE | expect PATH visible true|false | expect value NAME VALUE |
// expect steady NAME FRAMES
void ReadExpect(Words& words, ScriptCommand& command) {
    const std::string path = words.Required("a UI path");
    // These two words choose a form of the command before any path is considered, so an element
    // whose whole path is "value" or "steady" can't be named here.
    if (path == "value" || path == "steady") {
        command.Name = words.Required("a value name");
        if (path == "value") {
            command.Verb = ScriptVerb::ExpectValue;
            command.Value = words.Rest("the expected value");
        } else {
            command.Verb = ScriptVerb::ExpectSteady;
            command.Frames = static_cast<long long>(words.Number(FRAME_COUNT));
            words.End();
        }
        return;
    }
    command.Path = path;
    // A missing word becomes an empty one, which falls to the last branch and is reported as found
    // ''.
    const std::string what = words.Next().value_or("");
    if (what == "text") {
        command.Verb = ScriptVerb::ExpectText;
        std::string expected = words.Rest("the expected text");
        // Rest trims the line, so quotes are the way to keep spaces at the ends, and "" is the way
        // to expect an empty text. Only one outer pair goes; a lone quote has size 1 and stays.
        if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"') {
            expected = expected.substr(1, expected.size() - 2);
        }
        command.Value = std::move(expected);
    } else if (what == "visible") {
        command.Verb = ScriptVerb::ExpectVisible;
        // Takes the rest of the line, so surplus words fail the comparison below and no End() is
        // needed.
        const std::string value = words.Rest("true or false");
        if (value != "true" && value != "false") {
            throw ScriptSyntaxError("expected true or false, found " + Quote(value));
        }
        command.Visible = value == "true";
    } else {
        throw ScriptSyntaxError("expect takes 'text' or 'visible', found " + Quote(what));
    }
}

// Fields that the verb doesn't use keep the defaults of ScriptCommand. A new verb needs a branch
// here and a case in the runner's switch. Branches that return early have consumed the line or
// checked its end themselves; the others meet End() at the bottom.
void ReadArguments(const std::string& verb, Words& words, ScriptCommand& command) {
    if (verb == "frames") {
        command.Verb = ScriptVerb::Frames;
        command.Frames = static_cast<long long>(words.Number(FRAME_COUNT));
    } else if (verb == "seconds") {
        command.Verb = ScriptVerb::Frames;
        // Seconds become frames already here, so the runner has one verb for both: "seconds 0.5"
        // is the same as "frames 30".
        command.Frames = FramesFor(words.Number(SECONDS));
    } else if (verb == "down" || verb == "move") {
        command.Verb = verb == "down" ? ScriptVerb::Down : ScriptVerb::Move;
        command.From = Point(words);
    } else if (verb == "up") {
        command.Verb = ScriptVerb::Up;
    } else if (verb == "drag") {
        command.Verb = ScriptVerb::Drag;
        command.From = Point(words);
        command.To = Point(words);
        // 0 moves in one frame, as 1 does.
        command.Frames = std::max(1LL, static_cast<long long>(words.Number(FRAME_COUNT)));
    } else if (verb == "click") {
        command.Verb = ScriptVerb::Click;
        command.Path = words.Required("a UI path");
    } else if (verb == "type") {
        command.Verb = ScriptVerb::Type;
        std::string text = words.Rest("the text to type");
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            text = text.substr(1, text.size() - 2);
        }
        command.Value = std::move(text);
        return;  // it takes the rest of the line
    } else if (verb == "wait_for") {
        command.Verb = ScriptVerb::WaitFor;
        command.Path = words.Required("a UI path");
        command.Seconds = words.OptionalNumber(SECONDS).value_or(DEFAULT_WAIT_SECONDS);
    } else if (verb == "expect") {
        ReadExpect(words, command);
        return;  // it takes the rest of the line, or checks its own end
    } else if (verb == "wait_until" || verb == "throw_until") {
        const bool throwing = verb == "throw_until";
        command.Verb = throwing ? ScriptVerb::ThrowUntil : ScriptVerb::WaitUntil;
        ReadCondition(words, command, throwing);
    } else if (verb == "throw") {
        command.Verb = ScriptVerb::Throw;
        // Without a word the field keeps its default target, "hoop".
        if (std::optional<std::string> target = words.Next()) {
            command.Target = std::move(*target);
        }
    } else if (verb == "dump" || verb == "screenshot") {
        command.Verb = verb == "dump" ? ScriptVerb::Dump : ScriptVerb::Screenshot;
        // The rest of the line, so a file name may contain spaces without quotes; quotes would
        // become part of the name.
        command.File = words.Rest("a file name");
    } else if (verb == "clock") {
        command.Verb = ScriptVerb::Clock;
        command.Seconds = words.Number(CLOCK);
    } else if (verb == "key") {
        command.Verb = ScriptVerb::Key;
        const std::string name = words.Required("a key name");
        const std::optional<Platform::KeyCode> key = Platform::KeyFromName(name);
        if (!key) {
            throw ScriptSyntaxError("expected a key (" + std::string(Platform::KeyNames()) + "), found " +
                                    Quote(name));
        }
        command.Key = *key;
    } else if (verb == "focus") {
        command.Verb = ScriptVerb::Focus;
        const std::string state = words.Required("on or off");
        if (state != "on" && state != "off") {
            throw ScriptSyntaxError("expected on or off, found " + Quote(state));
        }
        // The on/off state travels in Visible, which the runner passes to SetFocused.
        command.Visible = state == "on";
    } else if (verb == "quit") {
        command.Verb = ScriptVerb::Quit;
    } else {
        throw ScriptSyntaxError("unknown command " + Quote(verb));
    }
    words.End();
}

}  // namespace

std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int number) {
    // The first '#' cuts the line even inside quotes, so no argument can contain one. Without a
    // '#', find gives npos and substr keeps the whole line. Trim also removes a '\r' left from a
    // "\r\n" ending.
    const std::string_view text = Trim(line.substr(0, line.find('#')));
    if (text.empty()) {
        return std::nullopt;
    }
    ScriptCommand command;
    command.Line = number;
    // Kept for failure messages, which quote the command as written.
    command.Text = std::string(text);
    Words words(text);
    const std::string verb = words.Required("a command");
    ReadArguments(verb, words, command);
    return command;
}

ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its '\n'. Then end is npos, and end + 1 would wrap to 0, remove
        // nothing and loop forever, hence the separate case.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Checked before the increment, because overflowing a signed int is undefined.
        if (number == std::numeric_limits<int>::max()) {
            script.Error = ScriptError{number, "", "the script has more lines than can be counted"};
            break;
        }
        // Blank and comment lines count as well, so the number matches what an editor shows.
        ++number;
        try {
            if (std::optional<ScriptCommand> command = ParseScriptLine(line, number)) {
                script.Commands.push_back(std::move(*command));
            }
        } catch (const ScriptSyntaxError& error) {
            // The exception carries just the reason, so the line's text is cut and trimmed again
            // the way ParseScriptLine does it. Commands read so far stay in the result, and the
            // caller must look at Error before running them.
            script.Error =
                ScriptError{number, std::string(Trim(line.substr(0, line.find('#')))), error.what()};
            break;
        }
    }
    return script;
}

ParsedScript ParseScript(std::istream& script) {
    // Holds the whole text while the views into it are in use. The returned commands own their
    // strings, so nothing points here afterwards.
    const std::string text{std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>()};
    return ParseScript(std::string_view(text));
}

// 0.51 s is 30.6 frames and gives 31; 0 gives 0. Callers here pass values already checked against
// a range, so the cast fits.
long long FramesFor(double seconds) {
    return static_cast<long long>(std::ceil(seconds * FRAMES_PER_SECOND));
}

std::string ScriptFailure(const std::string& scriptName, int line, const std::string& text,
                          const std::string& reason) {
    constexpr std::size_t MAX_SHOWN_LINE = 200;
    // Both syntax errors and failures during the run come through here, so the two look alike to
    // whoever reads the output.
    return scriptName + ":" + std::to_string(line) + ": `" + Shown(text, MAX_SHOWN_LINE) +
           "` failed: " + reason;
}

}  // namespace Swishfall::App

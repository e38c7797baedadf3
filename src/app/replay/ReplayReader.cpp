/*
 * Turns the text of a recording into a ReadResult that carries either a complete Recording or one
 * error message with the file's name and, in most cases, the line. Text goes line by line through
 * Reader::Read: the magic line first, then header lines in any order up to "events", then frame
 * lines up to "end". Each line is split by Tokenize, and small checkers turn its tokens into typed
 * values. Those helpers throw Failure without a position; Read catches it, adds file and line, and
 * stops at the first one. ReadRecordingFile checks the file on disk and loads it whole before
 * handing it to the same path.
 */
#include "app/replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <system_error>

#include "app/replay/ReplayNumbers.h"
#include "platform/engine/HexDigit.h"
#include "platform/render/KeyNames.h"

namespace Swishfall::App::Replay {

namespace {

// Errors quote at most this much of what they found.
constexpr std::size_t QUOTED_BYTES = 40;

// Makes file content fit for an error message: control bytes are spelled out, so a byte of value 7
// appears as \x07 and can't disturb a terminal, while bytes from 0x80 up pass unchanged. The limit
// counts input bytes, not output characters, and "..." is added only when something was cut, so a
// text of exactly 40 bytes appears whole.
std::string Shown(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, QUOTED_BYTES)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            std::array<char, 8> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02x", byte);
            shown += hex.data();
        } else {
            shown += c;
        }
    }
    return text.size() > QUOTED_BYTES ? shown + "..." : shown;
}

// Quoted is kept because the quotes are gone from Text: without it a bare on and the string "on"
// would look alike, and the checkers below accept just one of the two forms. It also lets an empty
// string "" exist as a token, which a bare word can't be.
struct Token {
    std::string Text;
    bool Quoted = false;
};

// Thrown by the helpers to give up on the current line. It doesn't derive from std::exception and
// is caught only inside Reader::Read, so a helper that can throw it must run within that try
// block.
struct Failure {
    std::string Message;
};

// Words split at spaces, and quoted strings with their escapes undone.
std::vector<Token> Tokenize(std::string_view line) {
    // A line with something other than blanks yields at least one token or a Failure, which is why
    // Read can use tokens[0] without a size check. For example, 12 text "a b" gives three tokens,
    // the last with Text a b and Quoted set.
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        Token token;
        if (c != '"') {
            const std::size_t end = line.find_first_of(" \t", i);
            token.Text =
                std::string(line.substr(i, end == std::string_view::npos ? line.size() - i : end - i));
            // A quote has meaning just at the start of a token. Refusing ab"c here catches a
            // missing space before a string, instead of taking the quote as part of the word.
            if (token.Text.find('"') != std::string::npos) {
                throw Failure{"a quote inside a word, got '" + Shown(token.Text) + "'"};
            }
            i = end == std::string_view::npos ? line.size() : end;
            tokens.push_back(std::move(token));
            continue;
        }
        token.Quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char d = line[i++];
            if (d == '"') {
                closed = true;
                break;
            }
            // Strings hold no raw control characters, so a tab within quotes must be written as an
            // escape. Bytes from 0x80 up are let through as they are, so UTF-8 text needs no
            // escaping.
            if (static_cast<unsigned char>(d) < 0x20 || d == 0x7f) {
                throw Failure{"a control character inside a string; write it as \\xHH"};
            }
            if (d != '\\') {
                token.Text += d;
                continue;
            }
            // A backslash as the line's last character has nothing to escape. Leaving the loop
            // with closed still false reports it as a missing closing quote and avoids reading
            // past the end of the line.
            if (i >= line.size()) {
                break;
            }
            const char e = line[i++];
            switch (e) {
                case '\\':
                case '"':
                    token.Text += e;
                    break;
                case 'n':
                    token.Text += '\n';
                    break;
                case 'r':
                    token.Text += '\r';
                    break;
                case 't':
                    token.Text += '\t';
                    break;
                case 'x': {
                    // Each digit is bounds-checked on its own, with -1 standing for "not there",
                    // so a line that ends right after \x fails like one with a wrong digit. \x41
                    // gives 4 * 16 + 1 = 65, the byte 'A'. Exactly two digits are taken, so \x412
                    // is that byte followed by a plain 2.
                    const int high = i < line.size() ? Platform::HexDigit(line[i]) : -1;
                    const int low = i + 1 < line.size() ? Platform::HexDigit(line[i + 1]) : -1;
                    if (high < 0 || low < 0) {
                        throw Failure{"expected two hex digits after \\x, got '" +
                                      Shown(line.substr(i, std::min<std::size_t>(2, line.size() - i))) + "'"};
                    }
                    token.Text += static_cast<char>(high * 16 + low);
                    i += 2;
                    break;
                }
                default:
                    throw Failure{"an unknown escape \\" + Shown(std::string(1, e))};
            }
        }
        if (!closed) {
            throw Failure{"a string without its closing quote"};
        }
        // Two strings with no blank between them, as in "a""b", are refused here rather than read
        // as two tokens.
        if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            throw Failure{"expected a space after a closing quote, got '" + Shown(line.substr(i)) + "'"};
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Accepts one spelling for ordinary numbers: from_chars takes no leading blank or plus sign, the
// end pointer must reach the end of the text (12x fails), and a leading zero is refused, so 0
// passes but 007 doesn't. A value too big for 64 bits comes back as an error code and fails like
// any other. Both bounds are inclusive.
std::int64_t WholeNumber(const Token& token, std::int64_t min, std::int64_t max, const char* what) {
    std::int64_t value = 0;
    const std::string& text = token.Text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (token.Quoted || text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        value < min || value > max || (text.size() > 1 && text[0] == '0')) {
        throw Failure{std::string("expected ") + what + " (a whole number from " + std::to_string(min) +
                      " to " + std::to_string(max) + "), got '" + Shown(text) + "'"};
    }
    return value;
}

// from_chars ignores the locale, so the decimal separator is a point on every machine. It also
// reads "inf" and "nan"; isfinite is needed for the latter above all, since NaN compares false
// with both bounds and would slip through the range test.
double RealNumber(const Token& token, double min, double max, const char* what) {
    double value = 0.0;
    const std::string& text = token.Text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (token.Quoted || text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value) || value < min || value > max) {
        throw Failure{std::string("expected ") + what + " (a number from " + DoubleText(min) + " to " +
                      DoubleText(max) + "), got '" + Shown(text) + "'"};
    }
    return value;
}

// The range is checked as a double before narrowing, so what reaches the cast is already finite
// and bounded. The float may still round the written digits.
float Coordinate(const Token& token, const char* what) {
    return static_cast<float>(
        RealNumber(token, -ReplayLimits::MAX_COORDINATE, ReplayLimits::MAX_COORDINATE, what));
}

bool OnOff(const Token& token, const char* what) {
    if (!token.Quoted && token.Text == "on") {
        return true;
    }
    if (!token.Quoted && token.Text == "off") {
        return false;
    }
    throw Failure{std::string("expected ") + what + " on or off, got '" + Shown(token.Text) + "'"};
}

// Returns a reference into the token, so the result lives only as long as the caller's token list.
// Callers that keep the text copy it.
const std::string& Quoted(const Token& token, const char* what) {
    if (!token.Quoted) {
        throw Failure{std::string("expected ") + what + " in quotes, got '" + Shown(token.Text) + "'"};
    }
    return token.Text;
}

// The count covers the whole line, including the leading words: an event line counts its frame
// number and verb, so "10 down 5 6 0" has 5 tokens. Call it before indexing, because the readers
// then use tokens[1] and later ones without checking the size again.
void Count(const std::vector<Token>& tokens, std::size_t count, const std::string& what) {
    if (tokens.size() < count) {
        throw Failure{"expected " + what + ", got the end of the line"};
    }
    if (tokens.size() > count) {
        throw Failure{"expected nothing after " + what + ", got '" + Shown(tokens[count].Text) + "'"};
    }
}

// Reads the name and value pairs of a check or end line, starting at index 2 to pass over the
// frame and the verb. 10 check score "3" gives the one pair score and 3; a line with no pairs
// gives an empty list. The vector keeps the order of the file, and the set serves just to find
// duplicates.
std::vector<std::pair<std::string, std::string>> Fields(const std::vector<Token>& tokens) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::set<std::string> seen;
    for (std::size_t i = 2; i < tokens.size(); i += 2) {
        const std::string& name = tokens[i].Text;
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        });
        if (tokens[i].Quoted || !plain) {
            throw Failure{"expected a reading's name (a-z, 0-9, '.', '_'), got '" + Shown(name) + "'"};
        }
        if (!seen.insert(name).second) {
            throw Failure{"the reading '" + Shown(name) + "' twice"};
        }
        // An odd number of tokens after the verb means the last name has no value. This must come
        // before tokens[i + 1] is touched.
        if (i + 1 >= tokens.size()) {
            throw Failure{"expected the value of " + name + ", got the end of the line"};
        }
        fields.emplace_back(name, Quoted(tokens[i + 1], "a reading's value"));
    }
    return fields;
}

// Holds the position used in error messages while one text is read. The line counter isn't reset
// by Read, so a Reader serves for one text; ReadRecording makes a new one for each call.
class Reader {
public:
    explicit Reader(std::string fileName) : _file(std::move(fileName)) {}

    // Runs through three stages marked by flags: first until the magic line is read, then the
    // header until body is set, then frame lines until ended is set. The recording is built in a
    // local and moved into the result at the very end, so a failure at any point returns an error
    // and no half-read recording.
    ReadResult Read(std::string_view text) {
        ReadResult result;
        Recording recording;
        std::size_t start = 0;
        bool first = true;
        bool body = false;
        bool ended = false;
        std::int64_t lastFrame = 0;
        std::int64_t lastEvent = -1;
        // The header lines that must appear exactly once, with whether each has been seen.
        // ReadHeaderLine sets the flags and the "events" line checks them. "stored" and "datafile"
        // aren't listed, because they may be absent or repeated with different names.
        std::map<std::string, bool> required{{"game", false},          {"data", false},
                                             {"seed", false},          {"clock", false},
                                             {"skip-tutorial", false}, {"skip-name-popup", false},
                                             {"language", false},      {"ads", false},
                                             {"screen", false},        {"start-frame", false}};
        std::set<std::string> storedKeys;
        std::set<std::string> dataFiles;
        while (start < text.size()) {
            const std::size_t newline = text.find('\n', start);
            std::string_view line =
                text.substr(start, newline == std::string_view::npos ? text.size() - start : newline - start);
            // Moving past the newline means a final newline doesn't produce an extra empty line,
            // and a last line without one is still read.
            start = newline == std::string_view::npos ? text.size() : newline + 1;
            // Counted before the line is looked at, so numbers start at 1 and include blank and
            // comment lines, matching what an editor shows.
            ++_line;
            // Drops the carriage return of a CRLF ending; otherwise it would stick to the last
            // word of the line and make it fail its check.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            try {
                // Comes before the blank and comment checks, so the magic line must be the very
                // first line, with nothing above it.
                if (first) {
                    ReadMagic(line, recording.Head);
                    first = false;
                    continue;
                }
                if (line.find('\0') != std::string_view::npos) {
                    throw Failure{"a NUL byte in the line"};
                }
                const std::size_t lead = line.find_first_not_of(" \t");
                // Comments and blank lines are passed over anywhere after the first line, even
                // after the end line. A # counts as a comment just when it is the first non-blank
                // character, so one later in a line is ordinary text.
                if (lead == std::string_view::npos || line[lead] == '#') {
                    continue;
                }
                if (ended) {
                    throw Failure{"expected nothing after the end line, got '" + Shown(line) + "'"};
                }
                const std::vector<Token> tokens = Tokenize(line);
                if (!body) {
                    if (!tokens[0].Quoted && tokens[0].Text == "events") {
                        Count(tokens, 1, "events");
                        // The map is sorted, so with several lines missing the error names the
                        // alphabetically first one, not the one expected earliest in the file.
                        for (const auto& [key, seen] : required) {
                            if (!seen) {
                                throw Failure{"the header has no '" + key + "' line before 'events'"};
                            }
                        }
                        body = true;
                        // Taken here rather than when "start-frame" is read, since header lines
                        // come in any order. From now on no frame may lie before the start frame.
                        lastFrame = recording.Head.StartFrame;
                        continue;
                    }
                    ReadHeaderLine(tokens, recording.Head, required, storedKeys, dataFiles);
                    continue;
                }
                const std::int64_t frame =
                    WholeNumber(tokens[0], 0, ReplayLimits::MAX_FRAME, "a frame number");
                const bool endLine = tokens.size() >= 2 && !tokens[1].Quoted && tokens[1].Text == "end";
                // The end may come a frame before the events its session pushed as it ended.
                if (frame < lastFrame && !(endLine && frame + 1 == lastFrame && lastEvent == lastFrame)) {
                    throw Failure{"expected a frame from " + std::to_string(lastFrame) +
                                  " on (the lines go forward in time), got '" + tokens[0].Text + "'"};
                }
                if (tokens.size() < 2 || tokens[1].Quoted) {
                    throw Failure{"expected what happened after the frame number, got '" +
                                  Shown(tokens.size() < 2 ? std::string_view() : tokens[1].Text) + "'"};
                }
                const std::string& verb = tokens[1].Text;
                if (verb == "check" || verb == "end") {
                    Checkpoint checkpoint{frame, _line, Fields(tokens)};
                    if (verb == "end") {
                        recording.End = std::move(checkpoint);
                        ended = true;
                    } else {
                        recording.Checks.push_back(std::move(checkpoint));
                    }
                } else {
                    // Frames below the start were already refused by the order test, so equality
                    // is enough to keep events at start frame + 1 or later. Checks and the end are
                    // handled in the other branch and may sit on the start frame itself.
                    if (frame == recording.Head.StartFrame) {
                        throw Failure{"expected an event after the start frame " + std::to_string(frame) +
                                      ", got one at it"};
                    }
                    recording.Events.push_back(ReadEvent(tokens, frame));
                    lastEvent = frame;
                }
                lastFrame = std::max(lastFrame, frame);
            } catch (const Failure& failure) {
                result.Error = _file + ":" + std::to_string(_line) + ": " + failure.Message;
                return result;
            }
        }
        // Only an empty text leaves this flag set, because any first line either passes ReadMagic
        // or returns an error above.
        if (first) {
            result.Error = _file + " is empty, not a replay";
            return result;
        }
        // Without an end line there is no final state to compare with, so a truncated file is
        // refused as a whole rather than used up to where it stops. The body flag tells whether it
        // broke off before or after "events".
        if (!ended) {
            result.Error = _file + ":" + std::to_string(_line) + ": the file ends " +
                           (body ? "without its end line" : "inside its header") +
                           ", so the recording was cut short";
            return result;
        }
        // Events may wait for the frame after the last one, as a press made once the session ended does.
        for (const Event& event : recording.Events) {
            if (event.Frame > recording.End.Frame + 1) {
                result.Error = _file + ":" + std::to_string(event.Line) + ": an event at frame " +
                               std::to_string(event.Frame) + ", after the end at frame " +
                               std::to_string(recording.End.Frame);
                return result;
            }
        }
        result.Value = std::move(recording);
        return result;
    }

private:
    // The version must follow the magic word after exactly one space, with no leading zero and
    // nothing behind it. Older versions pass and are kept in the header; a newer one is refused
    // here, before later lines of an unknown shape could cause misleading errors.
    void ReadMagic(std::string_view line, Header& header) const {
        const std::string expected = std::string(MAGIC) + " ";
        if (line.substr(0, expected.size()) != expected) {
            throw Failure{"not a replay: expected '" + std::string(MAGIC) +
                          " VERSION' on the first line, got '" + Shown(line) + "'"};
        }
        // The length test must come before stoi, which throws an exception that Read doesn't catch
        // when the number doesn't fit an int. Six digits reach at most 999999, which fits.
        const std::string_view version = line.substr(expected.size());
        const bool digits =
            !version.empty() && version[0] != '0' &&
            std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) {
            throw Failure{"expected a format version (a whole number from 1), got '" + Shown(version) + "'"};
        }
        // Any longer number is newer than this game, however long.
        const int number = version.size() > 6 ? FORMAT_VERSION + 1 : std::stoi(std::string(version));
        if (number > FORMAT_VERSION) {
            throw Failure{"written in format version " + Shown(version) +
                          " by a newer game; this one reads up to version " + std::to_string(FORMAT_VERSION)};
        }
        header.Version = number;
    }

    // Handles one line before "events". It is static because it needs no position: Read adds that
    // to any Failure. A new kind of line needs a branch here and its name in the final error text,
    // plus an entry in the map of required lines if it must be present.
    static void ReadHeaderLine(const std::vector<Token>& tokens, Header& header,
                               std::map<std::string, bool>& required, std::set<std::string>& storedKeys,
                               std::set<std::string>& dataFiles) {
        const std::string& key = tokens[0].Text;
        if (tokens[0].Quoted) {
            throw Failure{"expected a header line's name, got a string"};
        }
        // Covers duplicates for all the required lines in one place. Marking the line as seen
        // before its value is parsed does no harm, since a bad value ends the whole reading.
        if (auto it = required.find(key); it != required.end()) {
            if (it->second) {
                throw Failure{"a second '" + key + "' line"};
            }
            it->second = true;
        }
        if (key == "game") {
            Count(tokens, 2, "game \"VERSION\"");
            header.GameVersion = Quoted(tokens[1], "the game's version");
        } else if (key == "data") {
            Count(tokens, 2, "data sha256:HEX");
            const std::string& text = tokens[1].Text;
            // The length test comes first, 7 characters of prefix plus 64 digits, so the iterator
            // past the prefix is valid when all_of runs. Upper-case digits are refused, which
            // leaves one spelling per checksum, and the prefix is dropped before storing.
            const std::string prefix = "sha256:";
            const bool hex =
                text.size() == prefix.size() + 64 && text.compare(0, prefix.size(), prefix) == 0 &&
                std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(),
                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
            if (tokens[1].Quoted || !hex) {
                throw Failure{"expected the data's checksum as sha256: and 64 hex digits, got '" +
                              Shown(text) + "'"};
            }
            header.DataChecksum = text.substr(prefix.size());
        } else if (key == "seed") {
            Count(tokens, 2, "seed N");
            // Parsed in 64 bits and limited to 4294967295, so the cast to 32 unsigned bits loses
            // nothing.
            header.Seed = static_cast<std::uint32_t>(
                WholeNumber(tokens[1], 0, std::numeric_limits<std::uint32_t>::max(), "a seed"));
        } else if (key == "clock") {
            Count(tokens, 2, "clock YYYY-MM-DDTHH:MM:SS");
            const std::optional<Platform::DateTime> clock = Platform::DateTime::ParseIso(tokens[1].Text);
            if (tokens[1].Quoted || !clock) {
                throw Failure{"expected a local time YYYY-MM-DDTHH:MM:SS (years 1 to 9999), got '" +
                              Shown(tokens[1].Text) + "'"};
            }
            header.ClockStart = *clock;
        } else if (key == "skip-tutorial") {
            Count(tokens, 2, "skip-tutorial on|off");
            header.SkipTutorial = OnOff(tokens[1], "skip-tutorial");
        } else if (key == "skip-name-popup") {
            Count(tokens, 2, "skip-name-popup on|off");
            header.SkipNamePopup = OnOff(tokens[1], "skip-name-popup");
        } else if (key == "language") {
            Count(tokens, 2, "language zh|en|-");
            const std::string& language = tokens[1].Text;
            if (tokens[1].Quoted || (language != "zh" && language != "en" && language != "-")) {
                throw Failure{"expected the language zh, en or -, got '" + Shown(language) + "'"};
            }
            // A dash stands for no language in the file and becomes an empty string in the header.
            header.Language = language == "-" ? std::string() : language;
        } else if (key == "ads") {
            Count(tokens, 2, "ads card|instant");
            if (tokens[1].Quoted || (tokens[1].Text != "card" && tokens[1].Text != "instant")) {
                throw Failure{"expected the adverts card or instant, got '" + Shown(tokens[1].Text) + "'"};
            }
            header.AdCard = tokens[1].Text == "card";
        } else if (key == "screen") {
            Count(tokens, 3, "screen WIDTH HEIGHT");
            header.ScreenWidth =
                static_cast<int>(WholeNumber(tokens[1], 1, ReplayLimits::MAX_SCREEN_SIDE, "a screen width"));
            header.ScreenHeight =
                static_cast<int>(WholeNumber(tokens[2], 1, ReplayLimits::MAX_SCREEN_SIDE, "a screen height"));
        } else if (key == "start-frame") {
            Count(tokens, 2, "start-frame N");
            header.StartFrame = WholeNumber(tokens[1], 0, ReplayLimits::MAX_FRAME, "the start frame");
        } else if (key == "stored") {
            ReadStored(tokens, header, storedKeys);
        } else if (key == "datafile") {
            Count(tokens, 3, "datafile \"NAME\" \"CONTENTS\"");
            const std::string& name = Quoted(tokens[1], "the data file's name");
            // Only the known names: a file may never say where to write.
            if (std::find(std::begin(DATA_FILES), std::end(DATA_FILES), name) == std::end(DATA_FILES)) {
                throw Failure{
                    "expected the data file analytics_remote_config.json or cloud_remote_config.json, "
                    "got '" +
                    Shown(name) + "'"};
            }
            if (!dataFiles.insert(name).second) {
                throw Failure{"the data file '" + name + "' twice"};
            }
            // The size is that of the contents after their escapes are undone, not of the line in
            // the file: \n takes two characters there but counts as one byte here. A file of
            // exactly the limit is accepted.
            if (tokens[2].Text.size() > ReplayLimits::MAX_DATA_FILE_BYTES) {
                throw Failure{"the data file '" + name + "' is over 4 MiB"};
            }
            header.DataFiles.emplace_back(name, Quoted(tokens[2], "the data file's contents"));
        } else {
            throw Failure{
                "expected a header line (game, data, seed, clock, skip-tutorial, skip-name-popup, "
                "language, ads, screen, start-frame, stored, datafile or events), got '" +
                Shown(key) + "'"};
        }
    }

    // Reads one entry of the stored record. The kind must be a bare word and the key a string.
    // Keys share one set across the kinds, so an int and a string under the same key are refused
    // too. Entries keep the order they have in the file.
    static void ReadStored(const std::vector<Token>& tokens, Header& header, std::set<std::string>& keys) {
        Count(tokens, 4, "stored KIND \"KEY\" VALUE");
        StoredEntry entry;
        entry.Key = Quoted(tokens[2], "the stored key");
        if (!keys.insert(entry.Key).second) {
            throw Failure{"the stored key '" + Shown(entry.Key) + "' twice"};
        }
        const std::string& kind = tokens[1].Text;
        const Token& value = tokens[3];
        if (kind == "int" && !tokens[1].Quoted) {
            entry.Kind = Platform::StoredKind::Int;
            entry.Int = static_cast<std::int32_t>(WholeNumberSigned(value));
        } else if (kind == "float" && !tokens[1].Quoted) {
            entry.Kind = Platform::StoredKind::Float;
            // Parsed directly as a float instead of through RealNumber, which avoids rounding
            // twice, first to double and then to float. There is no range to check against, so
            // "inf" and "nan", which from_chars understands, are kept as stored values.
            float number = 0.0F;
            const auto [end, error] =
                std::from_chars(value.Text.data(), value.Text.data() + value.Text.size(), number);
            if (value.Quoted || value.Text.empty() || error != std::errc{} ||
                end != value.Text.data() + value.Text.size()) {
                throw Failure{"expected a stored float, got '" + Shown(value.Text) + "'"};
            }
            entry.Float = number;
        } else if (kind == "string" && !tokens[1].Quoted) {
            entry.Kind = Platform::StoredKind::String;
            entry.String = Quoted(value, "the stored string");
        } else {
            throw Failure{"expected the stored kind int, float or string, got '" + Shown(kind) + "'"};
        }
        header.Record.push_back(std::move(entry));
    }

    // Differs from WholeNumber in having fixed 32-bit bounds and in allowing leading zeros, so 007
    // reads as 7. The bounds are what make the caller's cast to std::int32_t lossless.
    static std::int64_t WholeNumberSigned(const Token& token) {
        std::int64_t value = 0;
        const std::string& text = token.Text;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (token.Quoted || text.empty() || error != std::errc{} || end != text.data() + text.size() ||
            value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            throw Failure{"expected a stored int (a whole number from -2147483648 to 2147483647), got '" +
                          Shown(text) + "'"};
        }
        return value;
    }

    // Fills just the members that belong to the verb; the others keep their defaults, so Kind must
    // be looked at before the rest. The frame has already been checked by Read, and the source
    // line is stored with the event so that a later message can point to it.
    Event ReadEvent(const std::vector<Token>& tokens, std::int64_t frame) const {
        Event event;
        event.Frame = frame;
        event.Line = _line;
        const std::string& verb = tokens[1].Text;
        if (verb == "down") {
            Count(tokens, 5, "down X Y FINGER");
            event.Kind = EventKind::Down;
            event.Position = {Coordinate(tokens[2], "a pointer x"), Coordinate(tokens[3], "a pointer y")};
            event.Finger = static_cast<int>(WholeNumber(tokens[4], 0, ReplayLimits::MAX_FINGER, "a finger"));
        } else if (verb == "move") {
            Count(tokens, 4, "move X Y");
            event.Kind = EventKind::Move;
            event.Position = {Coordinate(tokens[2], "a pointer x"), Coordinate(tokens[3], "a pointer y")};
        } else if (verb == "up") {
            Count(tokens, 2, "up");
            event.Kind = EventKind::Up;
        } else if (verb == "key") {
            Count(tokens, 3, "key NAME");
            // A name that isn't known gives no value, and the error then lists the names that are
            // accepted. A quoted name is refused even if it is a known one.
            const std::optional<Platform::KeyCode> key = Platform::KeyFromName(tokens[2].Text);
            if (tokens[2].Quoted || !key) {
                throw Failure{"expected a key (" + std::string(Platform::KeyNames()) + "), got '" +
                              Shown(tokens[2].Text) + "'"};
            }
            event.Kind = EventKind::Key;
            event.Key = *key;
        } else if (verb == "text" || verb == "editing") {
            Count(tokens, 3, verb + " \"TEXT\"");
            event.Kind = verb == "text" ? EventKind::Text : EventKind::Editing;
            event.Text = Quoted(tokens[2], "the typed text");
        } else if (verb == "wheel") {
            Count(tokens, 5, "wheel DY X Y");
            event.Kind = EventKind::Wheel;
            // The turn comes before the position on the line, unlike "down" and "move", which
            // start with the position. It is held to the same limits as a coordinate.
            event.Wheel = Coordinate(tokens[2], "a wheel turn");
            event.Position = {Coordinate(tokens[3], "a pointer x"), Coordinate(tokens[4], "a pointer y")};
        } else if (verb == "focus") {
            Count(tokens, 3, "focus on|off");
            event.Kind = EventKind::Focus;
            event.On = OnOff(tokens[2], "focus");
        } else if (verb == "clock") {
            Count(tokens, 3, "clock SECONDS");
            event.Kind = EventKind::Clock;
            // May be negative, so the clock can move back as well as forward. The "seconds" event
            // below starts at zero instead, since a frame can't take negative time.
            event.Seconds = RealNumber(tokens[2], -ReplayLimits::MAX_CLOCK_SECONDS,
                                       ReplayLimits::MAX_CLOCK_SECONDS, "a clock move in seconds");
        } else if (verb == "press" || verb == "start") {
            Count(tokens, 3, verb + " \"PATH\"");
            event.Kind = verb == "press" ? EventKind::Press : EventKind::Start;
            event.Text = Quoted(tokens[2], "the path of what was pressed");
            // An empty path could name nothing to press, so it is refused here. The "text" and
            // "editing" events do allow an empty string.
            if (event.Text.empty()) {
                throw Failure{"expected the path of what was pressed, got an empty string"};
            }
        } else if (verb == "screen") {
            Count(tokens, 4, "screen WIDTH HEIGHT");
            event.Kind = EventKind::Screen;
            event.Width =
                static_cast<int>(WholeNumber(tokens[2], 1, ReplayLimits::MAX_SCREEN_SIDE, "a screen width"));
            event.Height =
                static_cast<int>(WholeNumber(tokens[3], 1, ReplayLimits::MAX_SCREEN_SIDE, "a screen height"));
        } else if (verb == "seconds") {
            Count(tokens, 3, "seconds S");
            event.Kind = EventKind::Seconds;
            event.Seconds =
                RealNumber(tokens[2], 0.0, ReplayLimits::MAX_FRAME_SECONDS, "a frame's real time");
        } else {
            throw Failure{
                "expected an event (down, move, up, key, text, editing, wheel, focus, clock, press, "
                "start, screen, seconds), a check or the end, got '" +
                Shown(verb) + "'"};
        }
        return event;
    }

    std::string _file;
    // The line being read, or the last one read once the loop is done; the message about a missing
    // end line relies on the latter.
    int _line = 0;
};

}  // namespace

// Reads a recording that is already in memory. fileName serves only as a label in error messages;
// nothing is opened under it.
ReadResult ReadRecording(std::string_view text, const std::string& fileName) {
    return Reader(fileName).Read(text);
}

// Checks type and size before opening, so a directory, a pipe or a huge file gets a clear message
// rather than a failed, blocked or very large read. The std::error_code overloads keep file system
// errors in the result instead of letting them escape as exceptions.
ReadResult ReadRecordingFile(const std::filesystem::path& file) {
    ReadResult result;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        result.Error = file.string() + ": no such file";
        return result;
    }
    if (!std::filesystem::is_regular_file(status)) {
        result.Error = file.string() + ": " +
                       (std::filesystem::is_directory(status) ? "a directory" : "not a regular file") +
                       ", not a replay";
        return result;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > ReplayLimits::MAX_FILE_BYTES) {
        result.Error = file.string() + ": " + (error ? error.message() : "over 512 MiB") + ", not a replay";
        return result;
    }
    // Binary mode keeps the bytes as they are on disk on every platform; Read deals with carriage
    // returns itself.
    std::ifstream stream(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail state set without end-of-file and lands here.
    // Without this check its empty text would be reported as an empty file.
    if (!stream.good() && !stream.eof()) {
        result.Error = file.string() + ": cannot be read";
        return result;
    }
    return ReadRecording(text, file.string());
}

}  // namespace Swishfall::App::Replay

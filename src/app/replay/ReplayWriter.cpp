/*
 * Turns the header, events and checkpoints of a recording into lines of text. The functions keep
 * no state and write no file: each returns finished lines, and the caller joins them as header,
 * body and end line. Free text goes through Quote, which escapes line breaks, so that one item
 * stays on one line whatever it contains.
 */
#include "app/replay/ReplayFile.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "app/replay/ReplayNumbers.h"
#include "platform/render/KeyNames.h"

namespace Swishfall::App::Replay {

namespace {

// The return after the switch serves a value outside the enum, which is then named as a string.
const char* KindName(Platform::StoredKind kind) {
    switch (kind) {
        case Platform::StoredKind::Int:
            return "int";
        case Platform::StoredKind::Float:
            return "float";
        case Platform::StoredKind::String:
            return "string";
    }
    return "string";
}

}  // namespace

// Wraps the text in double quotes and escapes what would end the quotes or the line. A quote mark
// becomes \" and a byte of value 1 becomes \x01. Bytes from 0x80 up pass unchanged, so UTF-8 text
// stays readable.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and pass for a
        // control character in the test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    // An escape takes four characters and the terminating zero, so eight are
                    // ample.
                    std::array<char, 8> hex{};
                    std::snprintf(hex.data(), hex.size(), "\\x%02x", byte);
                    quoted += hex.data();
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

// Writes one setting per line in a fixed order, then the stored entries and data files. The
// recorder calls it only on finishing, so the start frame, the screen size and a late change of
// the advert mode are all included.
std::string FormatHeader(const Header& header) {
    std::ostringstream out;
    out << MAGIC << " " << header.Version << "\n";
    out << "game " << Quote(header.GameVersion) << "\n";
    out << "data sha256:" << header.DataChecksum << "\n";
    out << "seed " << header.Seed << "\n";
    out << "clock " << header.ClockStart.ToIsoString() << "\n";
    out << "skip-tutorial " << (header.SkipTutorial ? "on" : "off") << "\n";
    out << "skip-name-popup " << (header.SkipNamePopup ? "on" : "off") << "\n";
    // An empty language is written as "-", so that the line still has a value after its name.
    out << "language " << (header.Language.empty() ? "-" : header.Language) << "\n";
    out << "ads " << (header.AdCard ? "card" : "instant") << "\n";
    out << "screen " << header.ScreenWidth << " " << header.ScreenHeight << "\n";
    out << "start-frame " << header.StartFrame << "\n";
    for (const StoredEntry& entry : header.Record) {
        // The kind comes before the key and value, and tells how the value is written: a bare
        // number for int and float, quoted text for string.
        out << "stored " << KindName(entry.Kind) << " " << Quote(entry.Key) << " ";
        switch (entry.Kind) {
            case Platform::StoredKind::Int:
                out << entry.Int;
                break;
            case Platform::StoredKind::Float:
                out << FloatText(entry.Float);
                break;
            case Platform::StoredKind::String:
                out << Quote(entry.String);
                break;
        }
        out << "\n";
    }
    for (const auto& [name, contents] : header.DataFiles) {
        // The file's whole contents fit on this one line because Quote escapes the line breaks.
        out << "datafile " << Quote(name) << " " << Quote(contents) << "\n";
    }
    // Closes the header; the lines after it are events and checkpoints.
    out << "events\n";
    return out.str();
}

// Writes the frame, a word for the kind and then only the fields that kind uses, so losing focus
// at frame 61 gives "61 focus off". A kind added to the enum needs a case here, or its line would
// hold the frame alone.
std::string FormatEvent(const Event& event) {
    std::string line = std::to_string(event.Frame) + " ";
    const auto point = [](Platform::Vector2 p) { return FloatText(p.x) + " " + FloatText(p.y); };
    switch (event.Kind) {
        case EventKind::Down:
            // Only this kind writes the finger; move gives just the position, and up stands alone.
            line += "down " + point(event.Position) + " " + std::to_string(event.Finger);
            break;
        case EventKind::Move:
            line += "move " + point(event.Position);
            break;
        case EventKind::Up:
            line += "up";
            break;
        case EventKind::Key:
            line += "key " + std::string(Platform::KeyName(event.Key));
            break;
        case EventKind::Text:
            line += "text " + Quote(event.Text);
            break;
        case EventKind::Editing:
            line += "editing " + Quote(event.Text);
            break;
        case EventKind::Wheel:
            line += "wheel " + FloatText(event.Wheel) + " " + point(event.Position);
            break;
        case EventKind::Focus:
            // The std::string is needed because two character pointers cannot be added.
            line += std::string("focus ") + (event.On ? "on" : "off");
            break;
        case EventKind::Clock:
            line += "clock " + DoubleText(event.Seconds);
            break;
        case EventKind::Press:
            line += "press " + Quote(event.Text);
            break;
        case EventKind::Start:
            line += "start " + Quote(event.Text);
            break;
        case EventKind::Screen:
            line += "screen " + std::to_string(event.Width) + " " + std::to_string(event.Height);
            break;
        case EventKind::Seconds:
            line += "seconds " + DoubleText(event.Seconds);
            break;
    }
    return line + "\n";
}

// Writes the frame, the word check or end, and then name and value pairs, such as 60 check level
// "3". Values are quoted but names are not, so a name must contain no space; those from ProbeState
// have none.
std::string FormatCheckpoint(const Checkpoint& checkpoint, bool end) {
    std::string line = std::to_string(checkpoint.Frame) + (end ? " end" : " check");
    for (const auto& [name, value] : checkpoint.Fields) {
        line += " " + name + " " + Quote(value);
    }
    return line + "\n";
}

}  // namespace Swishfall::App::Replay

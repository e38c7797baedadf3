/*
 * Streams JSON piece by piece, holding nothing but a stack of open brackets and one flag. Every
 * value, key and opening bracket passes through BeforeValue, which decides on the comma, line
 * break and indent. Key raises the flag so that the value after it stays on the same line. The
 * caller must balance Begin and End calls and give a value after each key, as nothing here checks
 * that.
 */
#include "app/automation/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Swishfall::App {

std::string JsonWriter::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative, pass as below 0x20 and be escaped. Such bytes are copied unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    std::array<char, 8> buffer{};
                    std::snprintf(buffer.data(), buffer.size(), "\\u%04x", static_cast<unsigned>(c));
                    out += buffer.data();
                } else {
                    out.push_back(c);
                }
        }
    }
    return out;
}

void JsonWriter::NewLine() {
    _out << '\n' << std::string(_levels.size() * 2, ' ');
}

// For {"a": 1} the key finds an empty level, so it gets a new line without a comma; the 1 then
// only clears the flag. A second key would get the comma first.
void JsonWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_levels.empty()) {
        if (!_levels.back().Empty) {
            _out << ',';
        }
        _levels.back().Empty = false;
        NewLine();
    }
}

void JsonWriter::Open(char bracket, bool isArray) {
    BeforeValue();
    _out << bracket;
    _levels.push_back({isArray, true});
}

// Needs an open level. It is popped before NewLine so that the bracket lines up with its opener;
// an empty one closes on the same line, as {}. Closing the outermost ends the text with a line
// break.
void JsonWriter::Close(char bracket) {
    const bool empty = _levels.back().Empty;
    _levels.pop_back();
    if (!empty) {
        NewLine();
    }
    _out << bracket;
    if (_levels.empty()) {
        _out << '\n';
    }
}

void JsonWriter::BeginObject() {
    Open('{', false);
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::BeginArray() {
    Open('[', true);
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    _out << '"' << Escape(key) << "\": ";
    _afterKey = true;
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    _out << '"' << Escape(value) << '"';
}

namespace {

template <typename T>
std::string Shortest(T value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string ShortestText(double value) {
    return Shortest(value);
}

std::string ShortestText(float value) {
    return Shortest(value);
}

void JsonWriter::Number(double value) {
    BeforeValue();
    // JSON has no infinity or NaN, so null stands in and the text stays parseable.
    if (!std::isfinite(value)) {
        _out << "null";
        return;
    }
    _out << ShortestText(value);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        _out << "null";
        return;
    }
    _out << ShortestText(value);
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    _out << value;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    _out << (value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    _out << "null";
}

}  // namespace Swishfall::App

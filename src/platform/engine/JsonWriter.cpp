/*
 * Streams JSON text as the calls arrive, holding only a stack of open brackets and a flag for a
 * key that awaits its value. Values, keys and opening brackets pass through BeforeValue, which
 * writes whatever comma and line break belong in front. Begin and End calls must pair up, and a
 * Key must be followed directly by its value.
 */
#include "platform/engine/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/engine/Utf8.h"

namespace Platform {

std::string JsonWriter::Escape(std::string_view text) {
    static constexpr std::string_view HEX = "0123456789abcdef";
    // Repaired first, so the loop can copy multi-byte sequences through byte by byte.
    const std::string valid = ValidUtf8(text);
    std::string out;
    out.reserve(valid.size() + 2);
    for (const char c : valid) {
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
            default: {
                // Where char is signed, bytes from 0x80 up are negative and would pass the control
                // character test below.
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20) {
                    out += "\\u00";
                    out.push_back(HEX[byte >> 4U]);
                    out.push_back(HEX[byte & 0x0FU]);
                } else {
                    out.push_back(c);
                }
            }
        }
    }
    return out;
}

void JsonWriter::NewLine() {
    if (_layout == JsonLayout::Indented) {
        _out << '\n' << std::string(_levels.size() * 2, ' ');
    }
}

void JsonWriter::BeforeValue() {
    // Key has already written the comma and line break for this member.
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
    // Must precede the push, so that the comma and indentation are those of the enclosing level.
    BeforeValue();
    _out << bracket;
    _levels.push_back({isArray, true});
}

void JsonWriter::Close(char bracket) {
    // Needs an open level. Popping before NewLine puts the bracket at the parent's indentation,
    // and an empty container stays on one line.
    const bool empty = _levels.back().Empty;
    _levels.pop_back();
    if (!empty) {
        NewLine();
    }
    _out << bracket;
    if (_levels.empty() && _layout == JsonLayout::Indented) {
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
    _out << '"' << Escape(key) << (_layout == JsonLayout::Indented ? "\": " : "\":");
    _afterKey = true;
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    _out << '"' << Escape(value) << '"';
}

namespace {

template <typename T>
std::string Shortest(T value) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string ShortestText(double value) {
    return Shortest(value);
}

std::string ShortestText(float value) {
    // Kept as a float: 0.1F gives 0.1, whereas widened to double it would give
    // 0.10000000149011612.
    return Shortest(value);
}

void JsonWriter::Number(double value) {
    BeforeValue();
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

}  // namespace Platform

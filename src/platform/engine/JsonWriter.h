#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The shortest decimal text that reads back as the same number (no exponent for ordinary magnitudes).
std::string ShortestText(double value);
std::string ShortestText(float value);

enum class JsonLayout {
    // Two-space indentation, one member or element a line, a newline after the document.
    Indented,
    // No whitespace at all and nothing after the document: one JSON object a line (JSON Lines).
    Compact,
};

// The one JSON writer: writes JSON text to a stream with the commas and escapes done for the caller. The
// text is always valid UTF-8, whatever the strings hold: a malformed byte is written as U+FFFD.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out, JsonLayout layout = JsonLayout::Indented)
        : _out(out), _layout(layout) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object, before the member's value.
    void Key(std::string_view key);
    void String(std::string_view value);
    // Not-a-number and the infinities, which JSON cannot hold, are written as null.
    void Number(double value);
    // Shortest text that reads back as the same float.
    void Float(float value);
    void Integer(std::int64_t value);
    void Bool(bool value);
    void Null();

    // The text between the quotes of a JSON string: quotes, backslashes and control characters escaped,
    // malformed UTF-8 replaced by U+FFFD.
    static std::string Escape(std::string_view text);

private:
    void BeforeValue();
    void Open(char bracket, bool isArray);
    void Close(char bracket);
    void NewLine();

    struct Level {
        bool Array = false;
        bool Empty = true;
    };
    std::ostream& _out;
    JsonLayout _layout;
    std::vector<Level> _levels;
    bool _afterKey = false;
};

}  // namespace Platform

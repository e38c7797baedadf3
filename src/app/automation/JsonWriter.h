#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Swishfall::App {

// The shortest decimal text that reads back as the same number (no exponent for ordinary magnitudes).
std::string ShortestText(double value);
std::string ShortestText(float value);

// Writes JSON text to a stream, indented, with the commas and escapes done for the caller.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : _out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object, before the member's value.
    void Key(std::string_view key);
    void String(std::string_view value);
    void Number(double value);
    // Shortest text that reads back as the same float.
    void Float(float value);
    void Integer(std::int64_t value);
    void Bool(bool value);
    void Null();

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
    std::vector<Level> _levels;
    bool _afterKey = false;
};

}  // namespace Swishfall::App

#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A data file that cannot be used. what() is one line naming the file and the field, e.g.
// "levels.json: levels[3].bot.attackChance: expected a number, found a string".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {
struct DataValue;
}  // namespace Detail

enum class DataKind : int { Null, Bool, Integer, Float, String, Array, Object };

// A read-only view of one value of a loaded data file. It knows its file and its path inside the file,
// so every getter that fails throws a DataError that names both. Views share the loaded document and
// stay valid as long as any view of it lives.
class DataNode {
public:
    const std::string& File() const { return *_file; }
    // "levels[3].bot"; empty for the document itself.
    const std::string& Path() const { return _path; }
    // "levels.json: levels[3].bot", or just the file name for the document itself.
    std::string Where() const;

    DataKind Kind() const;
    bool IsNull() const { return Kind() == DataKind::Null; }
    bool IsObject() const { return Kind() == DataKind::Object; }
    bool IsArray() const { return Kind() == DataKind::Array; }

    // Object access. A getter on a node that is not an object fails with "expected an object".
    bool Has(std::string_view name) const;
    // Member names in document order.
    std::vector<std::string> Keys() const;
    DataNode Child(std::string_view name) const;
    // The named member as the elements of an array.
    std::vector<DataNode> Array(std::string_view name) const;
    std::int32_t Int(std::string_view name) const;
    std::int32_t Int(std::string_view name, std::int32_t min, std::int32_t max) const;
    float Float(std::string_view name) const;
    float Float(std::string_view name, float min, float max) const;
    std::string String(std::string_view name) const;
    bool Bool(std::string_view name) const;

    // An absent member, or one holding null, reads as nullopt; a member of the wrong kind still fails.
    std::optional<DataNode> OptionalChild(std::string_view name) const;
    std::optional<std::int32_t> OptionalInt(std::string_view name) const;
    std::optional<float> OptionalFloat(std::string_view name) const;
    std::optional<std::string> OptionalString(std::string_view name) const;
    std::optional<bool> OptionalBool(std::string_view name) const;

    // Fails on the first member whose name is not listed, so a misspelt optional field is reported
    // instead of silently falling back to its default.
    void ExpectOnlyKeys(std::initializer_list<std::string_view> names) const;

    // This node's own value.
    std::vector<DataNode> Elements() const;
    std::int32_t AsInt() const;
    std::int32_t AsInt(std::int32_t min, std::int32_t max) const;
    float AsFloat() const;
    float AsFloat(float min, float max) const;
    std::string AsString() const;
    bool AsBool() const;

    // Throws a DataError "<file>: <path>: <problem>" about this node, or about one of its members.
    [[noreturn]] void Fail(std::string_view problem) const;
    [[noreturn]] void FailField(std::string_view name, std::string_view problem) const;

private:
    friend DataNode ParseData(std::string_view text, std::string fileName);

    DataNode(std::shared_ptr<const Detail::DataValue> root, const Detail::DataValue* value,
             std::shared_ptr<const std::string> file, std::string path);

    const Detail::DataValue& RequireObject() const;
    const Detail::DataValue* Find(std::string_view name) const;
    DataNode Member(std::string_view name, const Detail::DataValue& value) const;
    DataNode RequireMember(std::string_view name) const;

    std::shared_ptr<const Detail::DataValue> _root;
    const Detail::DataValue* _value;
    std::shared_ptr<const std::string> _file;
    std::string _path;
};

// Parses JSON text of exactly text.size() bytes. Malformed text (with its line and column), a NUL byte
// anywhere (with its line and column: JSON text never holds one), a duplicate key in an object and
// nesting deeper than a data file needs are reported as a DataError naming `fileName`.
DataNode ParseData(std::string_view text, std::string fileName);

// Larger data files are refused unread: the biggest the game ships is a few KiB.
inline constexpr std::uintmax_t MAX_DATA_FILE_BYTES = std::uintmax_t{4} * 1024U * 1024U;

// The bytes of one data file, at most `limit` of them. Throws a DataError naming the file as `name`:
// "file not found", "is a directory, not a data file", "is a fifo, not a data file" (never waited on),
// a socket or a device likewise, "cannot be read" with the system's reason, or SizeProblem's message.
std::string ReadDataFileText(const std::filesystem::path& path, const std::string& name,
                             std::uintmax_t limit = MAX_DATA_FILE_BYTES);

// Reads and parses one data file; messages name the file as `name`, by default its file name.
DataNode LoadDataFile(const std::filesystem::path& path);
DataNode LoadDataFile(const std::filesystem::path& path, std::string name);

// "<name>: 70000 bytes, larger than the limit of 65536 bytes": the one message for a file over its limit,
// also for a file a tool would write.
std::string SizeProblem(const std::string& name, std::uintmax_t size, std::uintmax_t limit);

// How errors quote a value or a name taken from a data file: in double quotes, written as JSON would
// write it (control characters escaped, so the message stays one line), and cut after QUOTE_PREFIX_BYTES
// (at a character boundary) with "..." and the whole length, e.g. "aaaa..." (1048576 bytes).
inline constexpr std::size_t QUOTE_PREFIX_BYTES = 40;
std::string QuoteValue(std::string_view text);
// A member name as it appears in a path: as it is when short and printable, else as QuoteValue shows it.
std::string PathName(std::string_view name);

}  // namespace Platform

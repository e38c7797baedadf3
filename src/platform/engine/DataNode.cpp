/*
 * Reads JSON files into a tree and hands out typed values from it, with errors that name the file
 * and the path to the value. LoadDataFile gets the text under a size limit, ParseData runs it
 * through nlohmann's SAX parser into TreeBuilder, and the DataNode it returns is the way into the
 * tree. Nodes share ownership of the whole tree and the file name but point plainly at their own
 * value, so the tree must not change after parsing. A child node extends its parent's path, and a
 * failed check throws DataError.
 */
#include "platform/engine/DataNode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/JsonWriter.h"

namespace Platform {

namespace Detail {

// One member of an object. Not a std::pair: a pair of an incomplete DataValue cannot be a member of
// DataValue itself (clang refuses it); the field names are the pair's.
struct DataMember;

// Our own tree rather than nlohmann's DOM: it keeps members in document order, and the parse that builds
// it is the one that sees duplicate keys, which nlohmann's DOM would merge silently.
struct DataValue {
    DataKind Kind = DataKind::Null;
    bool BoolValue = false;
    // Integer literals keep their exact value while it fits; FitsInt64 is false for larger ones.
    std::int64_t IntValue = 0;
    bool FitsInt64 = true;
    // Filled for integers too, so AsFloat can read either kind from here. Integers beyond 2^53 may
    // be rounded.
    double FloatValue = 0.0;
    std::string StringValue;
    std::vector<DataValue> Elements;
    // In document order and without duplicate names, which TreeBuilder refuses; Find searches it
    // from the front.
    std::vector<DataMember> Members;
};

struct DataMember {
    std::string first;
    DataValue second;
};

}  // namespace Detail

namespace {

using Detail::DataValue;

// Far deeper than any data file needs, and shallow enough that nothing recursive over the tree
// (including its destructor) can exhaust the stack.
constexpr std::size_t MAX_DEPTH = 64;

// The article is part of the text, because callers put it straight after "found ".
std::string_view KindName(const DataValue& value) {
    switch (value.Kind) {
        case DataKind::Null:
            return "null";
        case DataKind::Bool:
            return "a boolean";
        case DataKind::Integer:
            return "an integer";
        case DataKind::Float:
            return "a number";
        case DataKind::String:
            return "a string";
        case DataKind::Array:
            return "an array";
        case DataKind::Object:
            return "an object";
    }
    return "a value";
}

// Shortest text that reads back as the same value, so a float bound shows as written ("0.01").
template <typename T>
std::string FormatNumber(T value) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the result's error code needs no check.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The first QUOTE_PREFIX_BYTES of a longer text, not splitting a UTF-8 sequence.
std::string_view Prefix(std::string_view text) {
    if (text.size() <= QUOTE_PREFIX_BYTES) {
        return text;
    }
    std::size_t cut = QUOTE_PREFIX_BYTES;
    // text[cut] is the first byte left out. While it is a continuation byte (10xxxxxx), the cut
    // falls inside a character, so it moves back to that character's first byte. With a two-byte
    // character at cut - 1 and cut, it moves back by one and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    return text.substr(0, cut);
}

// Tells whether a key can stand unquoted in an error path. Bytes from 0x80 up pass, so names in
// UTF-8 stay as they are. The cast matters where char is signed: those bytes would be negative
// there and count as control characters.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.size() <= QUOTE_PREFIX_BYTES &&
           std::none_of(name.begin(), name.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20U || byte == 0x7FU;
           });
}

// Line and column (from 1, in bytes, as the parser counts them) of a byte offset.
std::string PositionOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (offset " +
           std::to_string(offset) + ")";
}

// Turns the parser's events into the DataValue tree. _stack holds the containers still open,
// outermost first, and each new value goes into the innermost one. A callback that returns false
// stops the parse, with the reason left in _error. The root is the caller's and must outlive the
// builder.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(DataValue& root) : _root(root) {}

    const std::string& Error() const { return _error; }

    bool null() override { return Add(DataValue{}); }
    bool boolean(bool val) override {
        DataValue v;
        v.Kind = DataKind::Bool;
        v.BoolValue = val;
        return Add(std::move(v));
    }
    // The parser reports literals with a minus sign here and the other integers through
    // number_unsigned.
    bool number_integer(number_integer_t val) override {
        DataValue v;
        v.Kind = DataKind::Integer;
        v.IntValue = val;
        v.FloatValue = static_cast<double>(val);
        return Add(std::move(v));
    }
    bool number_unsigned(number_unsigned_t val) override {
        DataValue v;
        v.Kind = DataKind::Integer;
        // 9223372036854775807 still fits; 9223372036854775808 does not, and keeps only its
        // FloatValue. IntValue is then 0, and FitsInt64 is what tells it from a real 0.
        v.FitsInt64 = val <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        v.IntValue = v.FitsInt64 ? static_cast<std::int64_t>(val) : 0;
        v.FloatValue = static_cast<double>(val);
        return Add(std::move(v));
    }
    // Integer literals too large for 64 bits arrive here as well, and so become Kind Float.
    bool number_float(number_float_t val, const string_t& /*text*/) override {
        DataValue v;
        v.Kind = DataKind::Float;
        v.FloatValue = val;
        return Add(std::move(v));
    }
    bool string(string_t& val) override {
        DataValue v;
        v.Kind = DataKind::String;
        v.StringValue = std::move(val);
        return Add(std::move(v));
    }
    bool binary(binary_t& /*val*/) override { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t /*elements*/) override {
        DataValue v;
        v.Kind = DataKind::Object;
        return Open(std::move(v));
    }
    bool key(string_t& val) override {
        DataValue& object = *_stack.back().Value;
        // A key arrives before its value, and Place adds the member only with the value, so
        // Members holds just the earlier keys at this point.
        const bool duplicate = std::any_of(object.Members.begin(), object.Members.end(),
                                           [&](const auto& member) { return member.first == val; });
        if (duplicate) {
            return Fail(PathOfMember(val) + ": duplicate key " + QuoteValue(val));
        }
        _stack.back().PendingKey = std::move(val);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override {
        DataValue v;
        v.Kind = DataKind::Array;
        return Open(std::move(v));
    }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t /*position*/, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep "parse error at line 3, column 5:
        // ...".
        std::string_view text = ex.what();
        if (const auto end = text.find("] "); text.starts_with('[') && end != std::string_view::npos) {
            text.remove_prefix(end + 2);
        }
        std::string message(text);
        // The library echoes the token it stopped in ("last read: '...'", "number overflow parsing '...'"),
        // which may be a whole unterminated string or a megabyte of digits.
        if (lastToken.size() > QUOTE_PREFIX_BYTES) {
            // The token is looked for with its quotes first, so that the dots land inside them and
            // the byte count after them. The bare form covers messages that show the token another
            // way.
            const std::string quoted = "'" + lastToken + "'";
            const std::string cut = std::string(Prefix(lastToken)) + "...";
            const std::string size = " (" + std::to_string(lastToken.size()) + " bytes)";
            if (const auto at = message.find(quoted); at != std::string::npos) {
                message.replace(at, quoted.size(), "'" + cut + "'" + size);
            } else if (const auto bare = message.find(lastToken); bare != std::string::npos) {
                message.replace(bare, lastToken.size(), cut + size);
            }
        }
        return Fail("malformed JSON: " + message);
    }

private:
    // One open container. Value points into the tree; PendingKey matters only for an object, from
    // key() until the member's value is placed.
    struct Frame {
        DataValue* Value;
        std::string PendingKey;
    };

    // Keeps the first reason and returns false, so that a callback can return the result directly
    // and stop the parser.
    bool Fail(std::string message) {
        if (_error.empty()) {
            _error = std::move(message);
        }
        return false;
    }

    // Places a value where the parser is: the document itself, the next array element, or the member
    // named by the last key. Returns where it went.
    DataValue* Place(DataValue value) {
        if (_stack.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Frame& top = _stack.back();
        if (top.Value->Kind == DataKind::Array) {
            top.Value->Elements.push_back(std::move(value));
            // The pointer holds only until this vector grows again, which cannot happen while the
            // new element is itself an open container.
            return &top.Value->Elements.back();
        }
        top.Value->Members.push_back(Detail::DataMember{std::move(top.PendingKey), std::move(value)});
        return &top.Value->Members.back().second;
    }

    bool Add(DataValue value) {
        Place(std::move(value));
        return true;
    }

    bool Open(DataValue value) {
        // Checked before the value is placed: with 64 containers open, the 65th is refused and
        // never joins the tree.
        if (_stack.size() >= MAX_DEPTH) {
            return Fail("nesting deeper than " + std::to_string(MAX_DEPTH) + " levels");
        }
        // Ancestors stay put: only the innermost open container grows while it is open.
        DataValue* placed = Place(std::move(value));
        _stack.push_back(Frame{placed, {}});
        return true;
    }

    bool Close() {
        _stack.pop_back();
        return true;
    }

    // Builds the path of a member of the innermost object. An open container is the last thing
    // placed in its parent, so each step takes the name of the parent's last member or the index
    // of its last element; the root has no name and is skipped. For a second "a" in
    // {"teams":[{"a":1,"a":2}]} the steps give "teams", then "teams[0]", then "teams[0].a".
    std::string PathOfMember(std::string_view name) const {
        std::string path;
        for (std::size_t i = 0; i < _stack.size(); ++i) {
            if (i == 0) {
                continue;
            }
            const Frame& parent = _stack[i - 1];
            if (parent.Value->Kind == DataKind::Array) {
                path += "[" + std::to_string(parent.Value->Elements.size() - 1) + "]";
            } else {
                if (!path.empty()) {
                    path += '.';
                }
                path += PathName(parent.Value->Members.back().first);
            }
        }
        if (!path.empty()) {
            path += '.';
        }
        path += PathName(name);
        return path;
    }

    DataValue& _root;
    std::vector<Frame> _stack;
    std::string _error;
};

}  // namespace

// value must point into the tree that root owns, since root is what keeps it alive. An empty path
// stands for the document itself.
DataNode::DataNode(std::shared_ptr<const DataValue> root, const DataValue* value,
                   std::shared_ptr<const std::string> file, std::string path)
    : _root(std::move(root)), _value(value), _file(std::move(file)), _path(std::move(path)) {}

std::string DataNode::Where() const {
    return _path.empty() ? *_file : *_file + ": " + _path;
}

DataKind DataNode::Kind() const {
    return _value->Kind;
}

// Throws in every case. Callers count on that: after a failed check they have no else branch and
// would go on to use the value.
void DataNode::Fail(std::string_view problem) const {
    throw DataError(Where() + ": " + std::string(problem));
}

// Takes a name instead of a node because the field may be missing, with no value to make a node
// from.
void DataNode::FailField(std::string_view name, std::string_view problem) const {
    const std::string path = _path.empty() ? PathName(name) : _path + "." + PathName(name);
    throw DataError(*_file + ": " + path + ": " + std::string(problem));
}

const DataValue& DataNode::RequireObject() const {
    if (_value->Kind != DataKind::Object) {
        Fail("expected an object, found " + std::string(KindName(*_value)));
    }
    return *_value;
}

// Returns nullptr for a missing member, but throws if this node is not an object. A member whose
// value is null is found like any other.
const DataValue* DataNode::Find(std::string_view name) const {
    const DataValue& object = RequireObject();
    for (const auto& [key, value] : object.Members) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

DataNode DataNode::Member(std::string_view name, const DataValue& value) const {
    std::string path = _path.empty() ? PathName(name) : _path + "." + PathName(name);
    return DataNode(_root, &value, _file, std::move(path));
}

DataNode DataNode::RequireMember(std::string_view name) const {
    const DataValue* value = Find(name);
    if (value == nullptr) {
        FailField(name, "missing field");
    }
    return Member(name, *value);
}

// The kind is tested first because Find throws on anything but an object, while here such a node
// simply has no members. A member holding null counts as present, unlike in OptionalChild.
bool DataNode::Has(std::string_view name) const {
    return _value->Kind == DataKind::Object && Find(name) != nullptr;
}

std::vector<std::string> DataNode::Keys() const {
    const DataValue& object = RequireObject();
    std::vector<std::string> keys;
    keys.reserve(object.Members.size());
    for (const auto& member : object.Members) {
        keys.push_back(member.first);
    }
    return keys;
}

// Accepts a value of any kind. The typed getters below take the same way through RequireMember and
// then check the kind on the member's own node, so that the error carries the member's path. A
// null is of the wrong kind for them, not a missing field.
DataNode DataNode::Child(std::string_view name) const {
    return RequireMember(name);
}

std::vector<DataNode> DataNode::Array(std::string_view name) const {
    return RequireMember(name).Elements();
}

std::int32_t DataNode::Int(std::string_view name) const {
    return RequireMember(name).AsInt();
}

std::int32_t DataNode::Int(std::string_view name, std::int32_t min, std::int32_t max) const {
    return RequireMember(name).AsInt(min, max);
}

float DataNode::Float(std::string_view name) const {
    return RequireMember(name).AsFloat();
}

float DataNode::Float(std::string_view name, float min, float max) const {
    return RequireMember(name).AsFloat(min, max);
}

std::string DataNode::String(std::string_view name) const {
    return RequireMember(name).AsString();
}

bool DataNode::Bool(std::string_view name) const {
    return RequireMember(name).AsBool();
}

// A missing member and one set to null both read as absent. In the typed versions below, a present
// value of the wrong kind or out of range still throws.
std::optional<DataNode> DataNode::OptionalChild(std::string_view name) const {
    const DataValue* value = Find(name);
    if (value == nullptr || value->Kind == DataKind::Null) {
        return std::nullopt;
    }
    return Member(name, *value);
}

std::optional<std::int32_t> DataNode::OptionalInt(std::string_view name) const {
    const auto child = OptionalChild(name);
    return child ? std::optional(child->AsInt()) : std::nullopt;
}

std::optional<float> DataNode::OptionalFloat(std::string_view name) const {
    const auto child = OptionalChild(name);
    return child ? std::optional(child->AsFloat()) : std::nullopt;
}

std::optional<std::string> DataNode::OptionalString(std::string_view name) const {
    const auto child = OptionalChild(name);
    return child ? std::optional(child->AsString()) : std::nullopt;
}

std::optional<bool> DataNode::OptionalBool(std::string_view name) const {
    const auto child = OptionalChild(name);
    return child ? std::optional(child->AsBool()) : std::nullopt;
}

// Reports the first unknown key in document order. It does not ask for the listed names to be
// present; that is left to the getters.
void DataNode::ExpectOnlyKeys(std::initializer_list<std::string_view> names) const {
    for (const auto& member : RequireObject().Members) {
        if (std::find(names.begin(), names.end(), member.first) == names.end()) {
            FailField(member.first, "unknown field");
        }
    }
}

std::vector<DataNode> DataNode::Elements() const {
    if (_value->Kind != DataKind::Array) {
        Fail("expected an array, found " + std::string(KindName(*_value)));
    }
    std::vector<DataNode> elements;
    elements.reserve(_value->Elements.size());
    // The index joins the path without a dot: under "teams" the first element is "teams[0]", and
    // in a top-level array it is "[0]". Each element's node shares the root, so it may outlive
    // this one.
    for (std::size_t i = 0; i < _value->Elements.size(); ++i) {
        elements.push_back(
            DataNode(_root, &_value->Elements[i], _file, _path + "[" + std::to_string(i) + "]"));
    }
    return elements;
}

std::int32_t DataNode::AsInt() const {
    return AsInt(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

std::int32_t DataNode::AsInt(std::int32_t min, std::int32_t max) const {
    if (_value->Kind != DataKind::Integer) {
        // The literal's form decides, not its value: 3.0 is refused although it is whole, and the
        // message shows the number found.
        if (_value->Kind == DataKind::Float) {
            Fail("expected an integer, found " + FormatNumber(_value->FloatValue));
        }
        Fail("expected an integer, found " + std::string(KindName(*_value)));
    }
    // FitsInt64 has to be asked first. A literal too large for 64 signed bits has IntValue 0,
    // which would pass any range that includes 0.
    if (!_value->FitsInt64 || _value->IntValue < min || _value->IntValue > max) {
        const std::string shown =
            _value->FitsInt64 ? std::to_string(_value->IntValue) : FormatNumber(_value->FloatValue);
        Fail(shown + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }
    return static_cast<std::int32_t>(_value->IntValue);
}

float DataNode::AsFloat() const {
    // lowest() is the most negative float; min() would be the smallest positive normal one and
    // would refuse zero and all negative numbers.
    return AsFloat(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

float DataNode::AsFloat(float min, float max) const {
    if (_value->Kind != DataKind::Integer && _value->Kind != DataKind::Float) {
        Fail("expected a number, found " + std::string(KindName(*_value)));
    }
    const double v = _value->FloatValue;
    // Compared as double, before narrowing: 1e39 is a finite double but beyond the largest float,
    // about 3.4e38, and converting it would be undefined. NaN needs isfinite, since both
    // comparisons are false for it.
    if (!std::isfinite(v) || v < static_cast<double>(min) || v > static_cast<double>(max)) {
        Fail(FormatNumber(v) + " is out of range [" + FormatNumber(min) + ", " + FormatNumber(max) + "]");
    }
    return static_cast<float>(v);
}

std::string DataNode::AsString() const {
    if (_value->Kind != DataKind::String) {
        Fail("expected a string, found " + std::string(KindName(*_value)));
    }
    return _value->StringValue;
}

bool DataNode::AsBool() const {
    if (_value->Kind != DataKind::Bool) {
        Fail("expected a boolean, found " + std::string(KindName(*_value)));
    }
    return _value->BoolValue;
}

std::string QuoteValue(std::string_view text) {
    // Cut before escaping, so that no escape sequence is split; the escaped result may therefore
    // be longer than QUOTE_PREFIX_BYTES.
    const std::string_view shown = Prefix(text);
    std::string out = "\"";
    // Escaped as in JSON text, so that a quoted value stays on one line and reads as valid UTF-8.
    out += JsonWriter::Escape(shown);
    // The count is that of the whole text before escaping, and it stands outside the closing quote
    // so as not to read as part of the value.
    if (shown.size() < text.size()) {
        out += "...\" (" + std::to_string(text.size()) + " bytes)";
    } else {
        out += '"';
    }
    return out;
}

// Gives a key as it appears in an error path. A dot in a key is not quoted, so the path is for
// people to read, not for splitting up again.
std::string PathName(std::string_view name) {
    if (IsPlainName(name)) {
        return std::string(name);
    }
    return QuoteValue(name);
}

std::string SizeProblem(const std::string& name, std::uintmax_t size, std::uintmax_t limit) {
    return name + ": " + std::to_string(size) + " bytes, larger than the limit of " + std::to_string(limit) +
           " bytes";
}

// Parses the whole text or throws, with fileName leading each message. Refusing a raw NUL turns
// away no valid document, because JSON strings can hold one only in escaped form.
DataNode ParseData(std::string_view text, std::string fileName) {
    // The parser takes a NUL byte for the end of the text and would accept whatever follows it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw DataError(fileName + ": malformed JSON: a NUL byte at " + PositionOf(text, nul));
    }
    auto root = std::make_shared<DataValue>();
    TreeBuilder builder(*root);
    const bool ok =
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/false);
    // A failed parse was stopped by one of the builder's callbacks, so Error() holds the reason.
    if (!ok) {
        throw DataError(fileName + ": " + builder.Error());
    }
    auto file = std::make_shared<const std::string>(std::move(fileName));
    // Taken on its own line because root is moved from in the next one, and the order in which a
    // call's arguments are evaluated is not fixed.
    const DataValue* value = root.get();
    return DataNode(std::move(root), value, std::move(file), {});
}

namespace {

// Owns a descriptor, so that each throw in ReadDataFileText still closes the file. It cannot be
// copied, as two owners would close the same number twice, the second time perhaps after it was
// given to another file. A negative value stands for a failed open and is not closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

// Expects a mode already known not to be that of a regular file; the last text covers whatever the
// tests above it do not name.
const char* WhatIsNotAFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "is a fifo";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device";
    }
    return "is not a regular file";
}

}  // namespace

std::string ReadDataFileText(const std::filesystem::path& path, const std::string& name,
                             std::uintmax_t limit) {
    // Non-blocking, so that a fifo is opened, looked at and refused instead of waited on.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Kept at once, because the calls below may overwrite errno before the message is built.
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR) {
            struct stat link {};
            // open follows links, so a link whose target is gone also fails with ENOENT. lstat
            // looks at the link itself and tells the two cases apart.
            const bool dangling = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
            throw DataError(name + ": file not found (looked for " + path.string() +
                            (dangling ? ", a symbolic link to nothing)" : ")"));
        }
        // A socket cannot be opened at all.
        if (struct stat info{}; ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            throw DataError(name + ": " + WhatIsNotAFile(info.st_mode) + ", not a data file (" +
                            path.string() + ")");
        }
        throw DataError(name + ": cannot be read (" + path.string() + ": " + std::strerror(code) + ")");
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced in between.
    if (::fstat(fd.Get(), &info) != 0) {
        throw DataError(name + ": cannot be read (" + path.string() + ": " + std::strerror(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        throw DataError(name + ": " + WhatIsNotAFile(info.st_mode) + ", not a data file (" + path.string() +
                        ")");
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > limit) {
        throw DataError(SizeProblem(name, size, limit));
    }
    // Read to the end rather than to the size seen, but never past the limit: the file may be growing.
    std::string text;
    // Comes after the limit check, so that an oversized file is refused before memory is set aside
    // for it.
    text.reserve(static_cast<std::size_t>(size));
    std::array<char, std::size_t{16} * 1024> buffer{};
    while (true) {
        const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
        // A signal interrupted the read before it got any bytes; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw DataError(name + ": cannot be read (" + path.string() + ": " + std::strerror(errno) + ")");
        }
        if (n == 0) {
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(n));
        // Exactly limit bytes are accepted. The check follows each append, so text goes past the
        // limit by one buffer at most before this throws.
        if (text.size() > limit) {
            throw DataError(SizeProblem(name, text.size(), limit));
        }
    }
    return text;
}

DataNode LoadDataFile(const std::filesystem::path& path) {
    // Messages then show just the file's name; where the full path helps, ReadDataFileText adds
    // it.
    return LoadDataFile(path, path.filename().string());
}

DataNode LoadDataFile(const std::filesystem::path& path, std::string name) {
    std::string text = ReadDataFileText(path, name);
    // The text is needed only during the call: the tree holds its own copies of the strings. name
    // is moved only here, after the read has used it for its errors.
    return ParseData(text, std::move(name));
}

}  // namespace Platform

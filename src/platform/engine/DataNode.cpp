#include "platform/engine/DataNode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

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
    double FloatValue = 0.0;
    std::string StringValue;
    std::vector<DataValue> Elements;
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
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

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
        v.FitsInt64 = val <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        v.IntValue = v.FitsInt64 ? static_cast<std::int64_t>(val) : 0;
        v.FloatValue = static_cast<double>(val);
        return Add(std::move(v));
    }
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
        const bool duplicate = std::any_of(object.Members.begin(), object.Members.end(),
                                           [&](const auto& member) { return member.first == val; });
        if (duplicate) {
            return Fail(PathOfMember(val) + ": duplicate key " + Quoted(val));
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

    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& ex) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep "parse error at line 3, column 5:
        // ...".
        std::string_view text = ex.what();
        if (const auto end = text.find("] "); text.starts_with('[') && end != std::string_view::npos) {
            text.remove_prefix(end + 2);
        }
        return Fail("malformed JSON: " + std::string(text));
    }

private:
    struct Frame {
        DataValue* Value;
        std::string PendingKey;
    };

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
                path += parent.Value->Members.back().first;
            }
        }
        if (!path.empty()) {
            path += '.';
        }
        path += name;
        return path;
    }

    DataValue& _root;
    std::vector<Frame> _stack;
    std::string _error;
};

}  // namespace

DataNode::DataNode(std::shared_ptr<const DataValue> root, const DataValue* value,
                   std::shared_ptr<const std::string> file, std::string path)
    : _root(std::move(root)), _value(value), _file(std::move(file)), _path(std::move(path)) {}

std::string DataNode::Where() const {
    return _path.empty() ? *_file : *_file + ": " + _path;
}

DataKind DataNode::Kind() const {
    return _value->Kind;
}

void DataNode::Fail(std::string_view problem) const {
    throw DataError(Where() + ": " + std::string(problem));
}

void DataNode::FailField(std::string_view name, std::string_view problem) const {
    const std::string path = _path.empty() ? std::string(name) : _path + "." + std::string(name);
    throw DataError(*_file + ": " + path + ": " + std::string(problem));
}

const DataValue& DataNode::RequireObject() const {
    if (_value->Kind != DataKind::Object) {
        Fail("expected an object, found " + std::string(KindName(*_value)));
    }
    return *_value;
}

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
    std::string path = _path.empty() ? std::string(name) : _path + "." + std::string(name);
    return DataNode(_root, &value, _file, std::move(path));
}

DataNode DataNode::RequireMember(std::string_view name) const {
    const DataValue* value = Find(name);
    if (value == nullptr) {
        FailField(name, "missing field");
    }
    return Member(name, *value);
}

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
        if (_value->Kind == DataKind::Float) {
            Fail("expected an integer, found " + FormatNumber(_value->FloatValue));
        }
        Fail("expected an integer, found " + std::string(KindName(*_value)));
    }
    if (!_value->FitsInt64 || _value->IntValue < min || _value->IntValue > max) {
        const std::string shown =
            _value->FitsInt64 ? std::to_string(_value->IntValue) : FormatNumber(_value->FloatValue);
        Fail(shown + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }
    return static_cast<std::int32_t>(_value->IntValue);
}

float DataNode::AsFloat() const {
    return AsFloat(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

float DataNode::AsFloat(float min, float max) const {
    if (_value->Kind != DataKind::Integer && _value->Kind != DataKind::Float) {
        Fail("expected a number, found " + std::string(KindName(*_value)));
    }
    const double v = _value->FloatValue;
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

DataNode ParseData(std::string_view text, std::string fileName) {
    auto root = std::make_shared<DataValue>();
    TreeBuilder builder(*root);
    const bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json,
                                              /*strict=*/true, /*ignore_comments=*/false);
    if (!ok) {
        throw DataError(fileName + ": " + builder.Error());
    }
    auto file = std::make_shared<const std::string>(std::move(fileName));
    const DataValue* value = root.get();
    return DataNode(std::move(root), value, std::move(file), {});
}

DataNode LoadDataFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw DataError(name + ": file not found (looked for " + path.string() + ")");
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        throw DataError(name + ": cannot be read (" + path.string() + ")");
    }
    return ParseData(text, name);
}

}  // namespace Platform

#include "platform/sdk/EventsFile.h"

#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/JsonWriter.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SecretRegistry.h"

namespace Platform::Sdk {

namespace {

// Members in the order they were first set; setting a name again replaces its value in place, so a
// caller's field can never make a second member of the same name.
class Members {
public:
    void Set(std::string name, FieldValue value) {
        for (auto& member : _members) {
            if (member.first == name) {
                member.second = std::move(value);
                return;
            }
        }
        _members.emplace_back(std::move(name), std::move(value));
    }
    const std::vector<std::pair<std::string, FieldValue>>& All() const { return _members; }

private:
    std::vector<std::pair<std::string, FieldValue>> _members;
};

void WriteValue(JsonWriter& json, const FieldValue& value) {
    std::visit(
        [&json](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                json.String(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                json.Bool(v);
            } else if constexpr (std::is_same_v<T, double>) {
                json.Number(v);
            } else {
                json.Integer(v);
            }
        },
        value);
}

Members Redacted(const EventFields& fields, const SecretRegistry& secrets) {
    Members members;
    for (const EventField& field : fields) {
        FieldValue value = field.Value;
        if (const auto* text = std::get_if<std::string>(&value)) {
            value = secrets.Redact(*text);
        }
        members.Set(secrets.Redact(field.Name), std::move(value));
    }
    return members;
}

}  // namespace

EventsFile::EventsFile(std::filesystem::path path, std::function<DateTime()> clock,
                       const SecretRegistry& secrets)
    : _path(std::move(path)), _clock(std::move(clock)), _secrets(secrets) {}

bool EventsFile::EnsureOpen() {
    if (_stream.is_open()) {
        return true;
    }
    if (_failureReported) {
        return false;
    }
    std::error_code error;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), error);
    }
    _stream.open(_path, std::ios::out | std::ios::app | std::ios::binary);
    if (!_stream.is_open()) {
        _failureReported = true;
        Log::Error("Service events cannot be written to " + _path.string() +
                   "; they are dropped for this run");
        return false;
    }
    return true;
}

bool EventsFile::Append(const EventRecord& record) {
    std::lock_guard lock(_mutex);
    if (!EnsureOpen()) {
        return false;
    }
    Members line;
    line.Set("time", _clock ? _clock().ToIsoString() : std::string{});
    line.Set("source", _secrets.Redact(record.Source));
    line.Set("type", _secrets.Redact(record.Type));
    line.Set("name", _secrets.Redact(record.Name));
    const Members attributes = Redacted(record.Attributes, _secrets);
    for (const auto& [name, value] : attributes.All()) {
        line.Set(name, value);
    }
    // The custom fields go last, in their own object; an attribute of that name gives way to them.
    line.Set("fields", std::string{});
    const Members fields = Redacted(record.Fields, _secrets);
    std::ostringstream text;
    JsonWriter json(text, JsonLayout::Compact);
    json.BeginObject();
    for (const auto& [name, value] : line.All()) {
        json.Key(name);
        if (name != "fields") {
            WriteValue(json, value);
            continue;
        }
        json.BeginObject();
        for (const auto& [fieldName, fieldValue] : fields.All()) {
            json.Key(fieldName);
            WriteValue(json, fieldValue);
        }
        json.EndObject();
    }
    json.EndObject();
    // Invalid UTF-8 from a caller is replaced by the writer, never thrown: an event must never stop the game.
    _stream << text.str() << '\n';
    _stream.flush();
    if (!_stream) {
        if (!_failureReported) {
            _failureReported = true;
            Log::Error("Service events cannot be written to " + _path.string() +
                       "; they are dropped for this run");
        }
        _stream.close();
        return false;
    }
    return true;
}

}  // namespace Platform::Sdk

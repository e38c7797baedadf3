#include "platform/sdk/EventsFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "platform/engine/Log.h"
#include "platform/sdk/SecretRegistry.h"

namespace Platform::Sdk {

namespace {

nlohmann::ordered_json ToJson(const FieldValue& value, const SecretRegistry& secrets) {
    return std::visit(
        [&secrets](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return secrets.Redact(v);
            } else {
                return v;
            }
        },
        value);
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
    nlohmann::ordered_json line;
    line["time"] = _clock ? _clock().ToIsoString() : std::string{};
    line["source"] = _secrets.Redact(record.Source);
    line["type"] = _secrets.Redact(record.Type);
    line["name"] = _secrets.Redact(record.Name);
    for (const EventField& attribute : record.Attributes) {
        line[_secrets.Redact(attribute.Name)] = ToJson(attribute.Value, _secrets);
    }
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const EventField& field : record.Fields) {
        fields[_secrets.Redact(field.Name)] = ToJson(field.Value, _secrets);
    }
    line["fields"] = std::move(fields);
    // Invalid UTF-8 from a caller is replaced, not thrown: an event must never stop the game.
    _stream << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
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

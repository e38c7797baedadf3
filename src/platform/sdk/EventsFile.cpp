#include "platform/sdk/EventsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

std::string NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "it is a fifo";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device";
    }
    return "it is not a regular file";
}

}  // namespace

EventsFile::EventsFile(std::filesystem::path path, std::function<DateTime()> clock,
                       const SecretRegistry& secrets, std::uintmax_t maxBytes)
    : _path(std::move(path)), _clock(std::move(clock)), _secrets(secrets), _maxBytes(maxBytes) {}

EventsFile::~EventsFile() {
    Close();
}

std::filesystem::path EventsFile::PreviousPath() const {
    return _path.string() + ".1";
}

void EventsFile::ReportFailure(const std::string& reason) {
    if (!_failureReported) {
        _failureReported = true;
        Log::Error("Service events cannot be written to " + _path.string() + " (" + reason +
                   "); they are dropped for this run");
    }
    Close();
}

void EventsFile::Close() {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
}

bool EventsFile::EnsureOpen() {
    if (_fd >= 0) {
        return true;
    }
    if (_failureReported) {
        return false;
    }
    std::error_code error;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), error);
    }
    // Non-blocking, so that a fifo in the file's place is refused rather than waited on.
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    struct stat info {};
    if (_fd < 0) {
        const int code = errno;
        ReportFailure(::stat(_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) ? NotAFile(info.st_mode)
                                                                                  : std::strerror(code));
        return false;
    }
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ReportFailure(NotAFile(info.st_mode));
        return false;
    }
    _size = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

bool EventsFile::Write(const std::string& line) {
    // A file already past the limit (from an earlier run) rotates before its first new line.
    if (_size > 0 && _size + line.size() > _maxBytes) {
        Close();
        if (std::rename(_path.c_str(), PreviousPath().c_str()) != 0) {
            ReportFailure(std::string("it cannot be rotated to ") + PreviousPath().filename().string() +
                          ": " + std::strerror(errno));
            return false;
        }
        if (!EnsureOpen()) {
            return false;
        }
    }
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(_fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ReportFailure(n < 0 ? std::strerror(errno) : "nothing was written");
            return false;
        }
        written += static_cast<std::size_t>(n);
        _size += static_cast<std::uintmax_t>(n);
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
    return Write(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n');
}

}  // namespace Platform::Sdk

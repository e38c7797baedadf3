/*
 * Turns each event into one compact JSON line and appends it to a size-limited file that is opened
 * on first use. Append holds the mutex from opening through building the line to writing it, and
 * the private methods it calls take no lock themselves. The descriptor, the tracked size and the
 * failure flag are shared between them: EnsureOpen sets the size that Write uses to decide on
 * rotation, and a failure in either one sets the flag that makes later appends return false early.
 */
#include "platform/sdk/EventsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

// The last branch takes whatever type is left, which is std::int32_t. A type added to FieldValue
// would land there unless it gets its own branch.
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

// Names are redacted as well as texts. Two names that become equal that way share one member,
// which keeps the first one's place and the last one's value.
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

// The flag is not reset, so one failure lasts as long as this object. Closing matters too:
// EnsureOpen looks at the descriptor before the flag, and one left open would go on taking events.
void EventsFile::ReportFailure(const std::string& reason) {
    if (!_failureReported) {
        _failureReported = true;
        Log::Error("Service events cannot be written to " + _path.string() + " (" + reason +
                   "); they are dropped for this run");
    }
    Close();
}

// Setting the descriptor back to -1 makes a second call harmless and tells EnsureOpen to open the
// file again.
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
    // This error is not examined: if the directory is still missing, the open below fails and
    // reports the reason.
    std::error_code error;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), error);
    }
    // Non-blocking, so that a fifo in the file's place is refused rather than waited on.
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    struct stat info {};
    if (_fd < 0) {
        // Saved first, because the stat call may overwrite errno. A directory, or a fifo without a
        // reader, already fails in open; looking at the path then gives a plainer reason than the
        // errno text.
        const int code = errno;
        ReportFailure(::stat(_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) ? NotAFile(info.st_mode)
                                                                                  : std::strerror(code));
        return false;
    }
    // Some things that are not regular files do open, such as a fifo with a reader or a device.
    // Checking the descriptor rather than the path tests the very file that will be written.
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ReportFailure(NotAFile(info.st_mode));
        return false;
    }
    // Continues from the size an earlier run left, so the limit covers the whole file and not just
    // this run's lines.
    _size = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

// Needs an open descriptor and a current _size, both of which EnsureOpen provides. With a limit of
// 100 and 90 bytes in the file, a line of 10 still fits and a line of 11 rotates. An empty file is
// not rotated, so a line longer than the limit is written anyway.
bool EventsFile::Write(const std::string& line) {
    // A file already past the limit (from an earlier run) rotates before its first new line.
    if (_size > 0 && _size + line.size() > _maxBytes) {
        Close();
        if (std::rename(_path.c_str(), PreviousPath().c_str()) != 0) {
            ReportFailure(std::string("it cannot be rotated to ") + PreviousPath().filename().string() +
                          ": " + std::strerror(errno));
            return false;
        }
        // The old name is free after the rename, so this creates a new file and takes _size from
        // it.
        if (!EnsureOpen()) {
            return false;
        }
    }
    std::size_t written = 0;
    while (written < line.size()) {
        // A write may accept only part of the line, so the loop goes on from the first unwritten
        // byte. An interrupted call is simply repeated.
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
    // The four standard members are set first, which fixes their places. An attribute named "type"
    // replaces the record's type but stays third in the line.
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
    // The line is built in memory first, because Write must know its full length before deciding
    // whether to rotate.
    std::ostringstream text;
    JsonWriter json(text, JsonLayout::Compact);
    json.BeginObject();
    for (const auto& [name, value] : line.All()) {
        json.Key(name);
        // The value stored under "fields" only marks the place and is not written; the object
        // built from the custom fields goes there instead.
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
    return Write(text.str() + '\n');
}

}  // namespace Platform::Sdk

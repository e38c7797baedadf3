#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/engine/DateTime.h"
#include "platform/sdk/EventRecord.h"

namespace Platform::Sdk {

class SecretRegistry;

// The file where the analytics, attribution and cloud stand-ins "send" their events: one JSON object per
// line, {"time", "source", "type", "name", the attributes..., "fields": {...}}, written line by line so a
// killed process keeps what it sent. Texts pass through the secret registry first. The file rotates: a line
// that would take it past `maxBytes` first renames it to PreviousPath() (replacing the one before), so the
// events take at most about twice the limit on disk. A file that cannot be written (or rotated, or is not a
// regular file) is reported once and the events are dropped; the game goes on. Thread-safe.
class EventsFile {
public:
    static constexpr std::uintmax_t MAX_BYTES = std::uintmax_t{4} * 1024U * 1024U;

    EventsFile(std::filesystem::path path, std::function<DateTime()> clock, const SecretRegistry& secrets,
               std::uintmax_t maxBytes = MAX_BYTES);
    ~EventsFile();
    EventsFile(const EventsFile&) = delete;
    EventsFile& operator=(const EventsFile&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // "sdk_events.jsonl.1": the events before the last rotation.
    std::filesystem::path PreviousPath() const;
    // False when the line could not be written.
    bool Append(const EventRecord& record);

private:
    bool EnsureOpen();
    bool Write(const std::string& line);
    void Close();
    void ReportFailure(const std::string& reason);

    std::filesystem::path _path;
    std::function<DateTime()> _clock;
    const SecretRegistry& _secrets;
    std::uintmax_t _maxBytes;
    std::mutex _mutex;
    int _fd = -1;
    std::uintmax_t _size = 0;
    bool _failureReported = false;
};

}  // namespace Platform::Sdk

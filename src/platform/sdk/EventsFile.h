#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

#include "platform/engine/DateTime.h"
#include "platform/sdk/EventRecord.h"

namespace Platform::Sdk {

class SecretRegistry;

// The file where the analytics, attribution and cloud stand-ins "send" their events: one JSON object per
// line, {"time", "source", "type", "name", the attributes..., "fields": {...}}, flushed line by line so a
// killed process keeps what it sent. Texts pass through the secret registry first. A file that cannot be
// written is reported once and the events are dropped; the game goes on. Thread-safe.
class EventsFile {
public:
    EventsFile(std::filesystem::path path, std::function<DateTime()> clock, const SecretRegistry& secrets);

    const std::filesystem::path& Path() const { return _path; }
    // False when the line could not be written.
    bool Append(const EventRecord& record);

private:
    bool EnsureOpen();

    std::filesystem::path _path;
    std::function<DateTime()> _clock;
    const SecretRegistry& _secrets;
    std::mutex _mutex;
    std::ofstream _stream;
    bool _failureReported = false;
};

}  // namespace Platform::Sdk

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Checks on the record's files read below SQLite, before it touches them: SQLite takes an empty or very
// short file for a new database and skips log frames it cannot use without a word.
namespace Platform {

// The whole file (limit npos) or its first `limit` bytes; `error` set when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file, std::size_t limit, std::string& error);

// Why `file` is not a database carrying `applicationId` in its header, judged from its first bytes ("it is
// not a database (the file is empty)"); empty when it may be one.
std::string ForeignDatabaseReason(const std::filesystem::path& file, std::int32_t applicationId);

// Why SQLite would not replay frames that a write-ahead log holds ("frame 3 of 9 fails its checksum"), or
// empty when it replays all of them. Frames after the current ones that carry another log generation's salts
// are the normal leftovers of a restarted log, and a log too short for one whole frame holds nothing; neither
// is damage.
std::string WriteAheadLogDamage(std::string_view log);

// Writes `bytes` durably to a new file "<base>-<UTC time>" (a number added if that exists) and returns its
// path, or an empty path with `error` set.
std::filesystem::path WriteNewCopy(const std::filesystem::path& base, std::string_view bytes,
                                   std::string& error);

// Renames `file` to "<base>-<UTC time>" (a number added if that exists) and returns the new path, or an
// empty path with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::filesystem::path& base,
                                std::string& error);

}  // namespace Platform

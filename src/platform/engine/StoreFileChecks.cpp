/*
 * Examines the record's files as raw bytes and preserves copies of them, without calling SQLite.
 * ForeignDatabaseReason reads only the header through ReadFileBytes, while WriteAheadLogDamage
 * walks a log its caller has already loaded. WriteNewCopy and MoveAside share one naming scheme, a
 * UTC stamp plus a number on collision, and neither replaces an existing file. No state is kept
 * between calls; outcomes come back as text or paths.
 */
#include "platform/engine/StoreFileChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

namespace Platform {

namespace {

namespace fs = std::filesystem;

// The database file header, as SQLite's file format lays it out.
constexpr std::size_t DATABASE_HEADER_SIZE = 100;
constexpr std::size_t APPLICATION_ID_OFFSET = 68;
// The explicit length keeps the terminating NUL, which belongs to the 16-byte magic; without it
// the view would stop at 15.
constexpr std::string_view SQLITE_MAGIC{"SQLite format 3\0", 16};
// The write-ahead log's header and frames, likewise.
constexpr std::size_t LOG_HEADER_SIZE = 32;
constexpr std::size_t FRAME_HEADER_SIZE = 24;
// The lowest bit is left clear here because in a real log it selects the byte order of the
// checksum words.
constexpr std::uint32_t LOG_MAGIC = 0x377f0682;
constexpr std::uint32_t LOG_VERSION = 3007000;

// The caller must ensure that offset + 4 bytes exist, as nothing is checked here. The unsigned
// char cast stops a byte such as 0x80 from sign-extending over the bytes already gathered.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i > 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i - 1]);
    }
    return value;
}

std::string ByteCount(std::uintmax_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// SQLite's checksum over `bytes` (a multiple of 8 long), continuing from `sum`.
void LogChecksum(std::string_view bytes, bool bigEndianWords, std::array<std::uint32_t, 2>& sum) {
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        const std::uint32_t a = bigEndianWords ? BigEndian32(bytes, i) : LittleEndian32(bytes, i);
        const std::uint32_t b = bigEndianWords ? BigEndian32(bytes, i + 4) : LittleEndian32(bytes, i + 4);
        // The order matters: the second sum takes in the first one just updated. From {0, 0},
        // words 1 and 2 give {1, 3}, then 3 and 4 give {7, 14}. Overflow wraps modulo 2^32, as the
        // format expects.
        sum[0] += a + sum[1];
        sum[1] += b + sum[0];
    }
}

// Resolution is one second, so two calls can return the same stamp; callers resolve the clash with
// a number.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

// write() may accept only part of the data, so the rest is offered again until none is left. A
// signal interruption is retried; a result of 0 counts as failure, which prevents an endless loop.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// `error` is not cleared on success, so pass it in empty.
std::string ReadFileBytes(const fs::path& file, std::size_t limit, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return {};
    }
    std::string bytes;
    if (limit == std::string::npos) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        bytes.resize(limit);
        in.read(bytes.data(), static_cast<std::streamsize>(limit));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    // Only bad() is tested, since a file shorter than the limit sets the eof and fail bits too.
    // With limit 100, a 40-byte file yields 40 bytes and no error.
    if (in.bad()) {
        error = "read error";
    }
    return bytes;
}

std::string ForeignDatabaseReason(const fs::path& file, std::int32_t applicationId) {
    std::string error;
    const std::string header = ReadFileBytes(file, DATABASE_HEADER_SIZE, error);
    if (!error.empty()) {
        return "it cannot be read (" + error + ")";
    }
    if (header.empty()) {
        return "it is not a database (the file is empty)";
    }
    // This must precede the application id test, which reads bytes 68 to 71.
    if (header.size() < DATABASE_HEADER_SIZE) {
        return "it is not a database (only " + ByteCount(header.size()) + ", shorter than a database header)";
    }
    if (std::string_view(header).substr(0, SQLITE_MAGIC.size()) != SQLITE_MAGIC) {
        return "it is not a database (its first bytes are not an SQLite header)";
    }
    if (static_cast<std::int32_t>(BigEndian32(header, APPLICATION_ID_OFFSET)) != applicationId) {
        return "it is a database of another program";
    }
    return {};
}

std::string WriteAheadLogDamage(std::string_view log) {
    if (log.size() <= LOG_HEADER_SIZE) {
        return {};
    }
    const std::uint32_t magic = BigEndian32(log, 0);
    if ((magic & 0xFFFFFFFEU) != LOG_MAGIC) {
        return "its header has no log magic number";
    }
    const bool bigEndianWords = (magic & 1U) != 0;
    if (BigEndian32(log, 4) != LOG_VERSION) {
        return "its header gives an unknown version, " + std::to_string(BigEndian32(log, 4));
    }
    const std::uint32_t pageSize = BigEndian32(log, 8);
    // A power of two shares no bit with its predecessor: 4096 & 4095 is 0, but 1000 & 999 is 992.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return "its header gives an impossible page size, " + std::to_string(pageSize);
    }
    // The sum is never reset: it runs from the header through each frame in turn, so a frame
    // verifies only if everything before it was intact.
    std::array<std::uint32_t, 2> sum{0, 0};
    LogChecksum(log.substr(0, 24), bigEndianWords, sum);
    if (sum[0] != BigEndian32(log, 24) || sum[1] != BigEndian32(log, 28)) {
        return "its header fails its checksum";
    }
    const std::uint32_t salt1 = BigEndian32(log, 16);
    const std::uint32_t salt2 = BigEndian32(log, 20);
    const std::size_t frameSize = FRAME_HEADER_SIZE + pageSize;
    // Division drops an incomplete last frame. With 4096-byte pages a frame takes 4120 bytes, so a
    // 12492-byte log counts 3 frames and ignores 100 bytes.
    const std::size_t frames = (log.size() - LOG_HEADER_SIZE) / frameSize;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t offset = LOG_HEADER_SIZE + i * frameSize;
        // Salts are compared before the checksum, so a leftover frame ends the walk instead of
        // being reported as damage.
        if (BigEndian32(log, offset + 8) != salt1 || BigEndian32(log, offset + 12) != salt2) {
            return {};
        }
        // Only the first 8 bytes of the frame header are summed, then the page; the salts and the
        // stored checksum stay out.
        LogChecksum(log.substr(offset, 8), bigEndianWords, sum);
        LogChecksum(log.substr(offset + FRAME_HEADER_SIZE, pageSize), bigEndianWords, sum);
        if (BigEndian32(log, offset) == 0 || sum[0] != BigEndian32(log, offset + 16) ||
            sum[1] != BigEndian32(log, offset + 20)) {
            return "frame " + std::to_string(i + 1) + " of " + std::to_string(frames) + " fails its checksum";
        }
    }
    return {};
}

fs::path WriteNewCopy(const fs::path& base, std::string_view bytes, std::string& error) {
    const std::string stem = base.string() + "-" + UtcStamp();
    for (int attempt = 1; attempt < 100; ++attempt) {
        fs::path copy = attempt == 1 ? fs::path(stem) : fs::path(stem + "-" + std::to_string(attempt));
        // O_EXCL makes the existence test and the creation one step, so a file appearing in
        // between is not overwritten.
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            error = std::strerror(errno);
            return {};
        }
        const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        // Saved at once because close() may change errno.
        const int writeErrno = errno;
        ::close(fd);
        if (!written) {
            error = std::strerror(writeErrno);
            std::error_code ignored;
            // A partial copy is removed, so a returned path always names fully written bytes.
            fs::remove(copy, ignored);
            return {};
        }
        return copy;
    }
    error = "too many copies already";
    return {};
}

// No bytes are copied: the file gains a second name and then loses the first. Hard links cannot
// cross file systems, so `base` must lie on the same one as `file`.
fs::path MoveAside(const fs::path& file, const fs::path& base, std::string& error) {
    const std::string stem = base.string() + "-" + UtcStamp();
    for (int attempt = 1; attempt < 100; ++attempt) {
        fs::path moved = attempt == 1 ? fs::path(stem) : fs::path(stem + "-" + std::to_string(attempt));
        // A link first, so an earlier file of that name is never replaced.
        if (::link(file.c_str(), moved.c_str()) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            error = std::strerror(errno);
            return {};
        }
        // If the old name cannot be removed, the new one is taken back and the file stays where it
        // was. The error text is taken first, before the second unlink can alter errno.
        if (::unlink(file.c_str()) != 0) {
            error = std::strerror(errno);
            ::unlink(moved.c_str());
            return {};
        }
        return moved;
    }
    error = "too many files of that name already";
    return {};
}

}  // namespace Platform

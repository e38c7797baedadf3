// The record under attack: files at its name that are not ours, damaged logs, entries this version cannot
// read, a full disk. In every case the test shows the refusal or the message and that nothing stored was
// lost or rewritten, by comparing file bytes or raw rows.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "RecordFiles.h"
#include "TempDirectory.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqliteKeyValueStore.h"

using Platform::SqliteKeyValueStore;
using PlatformTests::FileNames;
using PlatformTests::LeaveLog;
using PlatformTests::OpenOrFail;
using PlatformTests::RawExec;
using PlatformTests::RawRows;
using PlatformTests::ReadBytes;
using PlatformTests::RunInChild;
using PlatformTests::TempDirectory;
using PlatformTests::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Bounds any wait for a lock, so the many refused opens stay quick.
const SqliteKeyValueStore::OpenOptions SHORT_WAIT{.BusyTimeout = std::chrono::milliseconds(50)};
// Sizes from SQLite's write-ahead log format: one header for the file, then frames, each with its
// own header followed by one database page.
constexpr std::size_t LOG_HEADER_SIZE = 32;
constexpr std::size_t FRAME_HEADER_SIZE = 24;

// A closed record with a few entries, among them one of several pages.
void WriteRecord(const fs::path& file) {
    // The store is closed on return, so callers damage a file that no connection holds.
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 120);
    store->SetString("name", "Ann");
    store->SetString("big", std::string(20 * 1024, 'b'));
}

// Inverts all eight bits, so the byte changes whatever it was. An offset beyond the end fails the
// test before anything is written.
void FlipByte(const fs::path& file, std::size_t offset) {
    std::string bytes = ReadBytes(file);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0xFF);
    WriteBytes(file, bytes);
}

std::vector<std::string> LinesAt(const Platform::LogCapture& capture, Platform::LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines()) {
        if (line.Level == level) {
            lines.push_back(line.Text);
        }
    }
    return lines;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Make puts a file at the path it is given, and ExpectedReason is a part of the message that the
// refusal has to contain.
struct ForeignFile {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    const char* ExpectedReason;
};

}  // namespace

// Whatever its size, a file at the record's name that is not a record of ours is refused and kept byte for
// byte, by a plain open as by one that would write; nothing is made beside it.
TEST(RecordSafetyTest, FileThatIsNotOurRecordIsRefusedAndKeptWhateverItsSize) {
    // The sizes go up to 99 bytes, one short of SQLite's 100-byte database header. The two-byte
    // case gives its length because the text starts with a zero byte. The last case creates and
    // drops a table so that SQLite writes a real database file with no tables and no application
    // id set.
    const std::vector<ForeignFile> cases = {
        {"0 bytes", [](const fs::path& file) { WriteBytes(file, ""); }, "not a database (the file is empty)"},
        {"1 byte", [](const fs::path& file) { WriteBytes(file, "S"); }, "only 1 byte"},
        {"2 bytes", [](const fs::path& file) { WriteBytes(file, std::string("\x00\x01", 2)); },
         "only 2 bytes"},
        {"99 bytes of a record",
         [](const fs::path& file) {
             WriteRecord(file);
             WriteBytes(file, ReadBytes(file).substr(0, 99));
         },
         "only 99 bytes"},
        {"header flipped",
         [](const fs::path& file) {
             WriteRecord(file);
             // Byte 0 is the start of the 16-byte magic text, which the next case inverts as a
             // whole.
             FlipByte(file, 0);
         },
         "not an SQLite header"},
        {"whole magic flipped",
         [](const fs::path& file) {
             WriteRecord(file);
             for (std::size_t i = 0; i < 16; ++i) {
                 FlipByte(file, i);
             }
         },
         "not an SQLite header"},
        {"application id flipped",
         [](const fs::path& file) {
             WriteRecord(file);
             // The application id takes bytes 68 to 71 of the header. The rest stays a valid
             // SQLite database, so only the id can tell that it is not ours.
             FlipByte(file, 70);
         },
         "another program"},
        {"page size flipped",
         [](const fs::path& file) {
             WriteRecord(file);
             // Bytes 16 and 17 hold the page size. The magic text is intact here, so the refusal
             // has to come from a later check than the one for the header.
             FlipByte(file, 16);
         },
         "not a database"},
        {"an empty database of no program",
         [](const fs::path& file) { RawExec(file, "CREATE TABLE other (x); DROP TABLE other;", true); },
         "another program"},
    };
    for (const ForeignFile& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDirectory directory;
        const fs::path file = directory / "record.sqlite";
        c.Make(file);
        const std::string before = ReadBytes(file);
        // The second attempt shows that the first left nothing behind that would change the
        // answer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string error;
            EXPECT_EQ(SqliteKeyValueStore::Open(file, error, SHORT_WAIT), nullptr);
            // The message has to name the file, give the reason and say that the file was not
            // touched.
            EXPECT_TRUE(Contains(error, file.string())) << error;
            EXPECT_TRUE(Contains(error, c.ExpectedReason)) << error;
            EXPECT_TRUE(Contains(error, "left as it is")) << error;
        }
        EXPECT_TRUE(ReadBytes(file) == before) << "the file was changed";
        // No log, temporary file or backup may appear next to a refused file.
        EXPECT_EQ(FileNames(directory.Path()), std::vector<std::string>{"record.sqlite"});
    }
}

TEST(RecordSafetyTest, RefusalNamesTheBackupWhenThereIsOne) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    // One byte is too short for a record, so the open is refused, while the backup written next is
    // a complete record.
    WriteBytes(file, "x");
    WriteRecord(directory / "record.sqlite.backup");
    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::Open(file, error), nullptr);
    // The message quotes the backup's full path, so the player can follow it as it stands.
    EXPECT_TRUE(Contains(error, "copy \"" + (directory / "record.sqlite.backup").string() + "\" over it"))
        << error;
    EXPECT_EQ(ReadBytes(file), "x");
}

// A new record appears at its name whole: built under a temporary name and linked into place.
TEST(RecordSafetyTest, NewRecordLeavesNothingButItself) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        // Nothing has been set yet, so the content seen here comes from the open itself.
        EXPECT_GT(fs::file_size(file), 0U);
        store->SetInt("coins", 5);
    }
    EXPECT_EQ(FileNames(directory.Path()), std::vector<std::string>{"record.sqlite"});
    // The hex column shows the digits as text: 5 is the character 0x35. Kind 0 is an int entry.
    EXPECT_EQ(RawRows(file), std::vector<std::string>{"coins|0|integer|35"});
}

namespace {

// A log left by a killed session: many committed writes, each value a page or more.
void LeaveLogOfManyFrames(const fs::path& file) {
    // The record exists and is closed before the killed session starts, so that session's writes
    // land in the log. As it opens an existing record, its first write also leaves a backup.
    WriteRecord(file);
    LeaveLog(file, [](SqliteKeyValueStore& store) {
        // Ends with coins at 120 + 40 = 160. The five note keys are overwritten in turn, which
        // adds frames to the log without adding more entries.
        for (int i = 1; i <= 40; ++i) {
            store.SetInt("coins", 120 + i);
            store.SetString("note" + std::to_string(i % 5),
                            std::string(3000, static_cast<char>('a' + i % 26)));
        }
    });
}

// The log stores its numbers with the high byte first: 00 00 10 00 is 4096. The cast to unsigned
// char keeps a byte such as 0xFF from turning into -1 and setting the higher bits.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// The page size is at offset 8 of the log header. With 4096-byte pages a frame takes 24 + 4096 =
// 4120 bytes.
std::size_t LogFrameSize(const std::string& log) {
    return FRAME_HEADER_SIZE + BigEndian32(log, 8);
}

// How many whole frames after the header carry the header's salts (the current log generation).
std::size_t CurrentFrames(const std::string& log) {
    const std::size_t frameSize = LogFrameSize(log);
    std::size_t count = 0;
    // The bound leaves out a frame cut short at the end of the log.
    for (std::size_t offset = LOG_HEADER_SIZE; offset + frameSize <= log.size(); offset += frameSize) {
        // The header's salts are at offsets 16 and 20, a frame's at 8 and 12. A restarted log gets
        // new salts while older frames stay behind the new ones, so the first mismatch ends the
        // current generation.
        if (BigEndian32(log, offset + 8) != BigEndian32(log, 16) ||
            BigEndian32(log, offset + 12) != BigEndian32(log, 20)) {
            break;
        }
        ++count;
    }
    return count;
}

// One byte to flip and the damage the report has to name. Offset takes the log's bytes because a
// frame's place depends on the page size written there.
struct LogMutation {
    const char* Name;
    // Offset of the flipped byte, from the log's bytes.
    std::function<std::size_t(const std::string&)> Offset;
    const char* ExpectedDamage;
};

}  // namespace

// A log holding frames SQLite will not replay is copied aside and reported in one line before anything is
// written; the copy is the damaged log byte for byte and stays so through the session's writes.
TEST(RecordSafetyTest, DamagedLogIsCopiedAsideAndReportedBeforeAnyWrite) {
    // In the log header, offset 5 is in the version, 17 in the first salt and 25 in the checksum.
    // The checksum covers the salts, so flipping either gives the same report. The first frame is
    // hit 200 bytes into its page and found by its own checksum. The middle case skips 10 frames
    // and flips byte 17 of the next, inside that frame's checksum, so the report counts from one
    // and says frame 11.
    const std::vector<LogMutation> cases = {
        {"log magic flipped", [](const std::string&) { return std::size_t{0}; }, "no log magic number"},
        {"log version flipped", [](const std::string&) { return std::size_t{5}; }, "unknown version"},
        {"log salt flipped", [](const std::string&) { return std::size_t{17}; }, "header fails its checksum"},
        {"log header checksum flipped", [](const std::string&) { return std::size_t{25}; },
         "header fails its checksum"},
        {"first frame's page flipped",
         [](const std::string&) { return LOG_HEADER_SIZE + FRAME_HEADER_SIZE + 200; }, "frame 1 of"},
        {"a middle frame's checksum flipped",
         [](const std::string& log) { return LOG_HEADER_SIZE + 10 * LogFrameSize(log) + 17; }, "frame 11 of"},
    };
    for (const LogMutation& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDirectory directory;
        const fs::path file = directory / "record.sqlite";
        const fs::path log = directory / "record.sqlite-wal";
        LeaveLogOfManyFrames(file);
        ASSERT_TRUE(fs::exists(log));
        // Makes sure that frame 11 exists and that more frames follow it, so the damage is in the
        // middle and not a torn end.
        ASSERT_GT(fs::file_size(log), LOG_HEADER_SIZE + 20 * LogFrameSize(ReadBytes(log)));
        FlipByte(log, c.Offset(ReadBytes(log)));
        // Taken after the flip and before the open: these bytes are what the copy, the log and the
        // record are compared with.
        const std::string damaged = ReadBytes(log);
        const std::string database = ReadBytes(file);

        // The capture has to start before the open, since the damage is reported during it.
        Platform::LogCapture capture;
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        const std::vector<std::string> errors = LinesAt(capture, Platform::LogLevel::Error);
        // One line for the whole log, however many frames are lost behind the damaged one.
        ASSERT_EQ(errors.size(), 1U) << capture.Joined();
        EXPECT_TRUE(Contains(errors[0], log.string())) << errors[0];
        EXPECT_TRUE(Contains(errors[0], c.ExpectedDamage)) << errors[0];
        const fs::path copy = store->DamagedLogCopy();
        ASSERT_FALSE(copy.empty());
        EXPECT_TRUE(Contains(errors[0], copy.string())) << errors[0];
        EXPECT_EQ(copy.parent_path(), directory.Path());
        EXPECT_TRUE(Contains(copy.filename().string(), "record.sqlite-wal.damaged-")) << copy;
        EXPECT_TRUE(ReadBytes(copy) == damaged) << "the copy differs from the damaged log";
        EXPECT_TRUE(ReadBytes(log) == damaged) << "the log was written before the copy was made";
        EXPECT_TRUE(ReadBytes(file) == database) << "the record was written at open";

        // The first write since the damage, followed by a close: the session is allowed to change
        // the log now, but not the copy.
        store->SetInt("coins", 1);
        store.reset();
        EXPECT_TRUE(ReadBytes(copy) == damaged);
        // Opening again shows that the write was stored and that the damage is not reported a
        // second time.
        store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("coins"), 1);
        EXPECT_TRUE(store->DamagedLogCopy().empty()) << "a sound log is not damage";
    }
}

// A log whose record was deleted is moved aside rather than replayed onto the new record.
TEST(RecordSafetyTest, LogWithoutItsRecordIsMovedAsideForANewRecord) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    const fs::path log = directory / "record.sqlite-wal";
    LeaveLogOfManyFrames(file);
    // Leaves the log and the backup behind without their record.
    fs::remove(file);
    // Kept to show further down that the log was moved with its content unchanged.
    const std::string orphan = ReadBytes(log);
    ASSERT_FALSE(orphan.empty());
    Platform::LogCapture capture;
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    const std::vector<std::string> errors = LinesAt(capture, Platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U) << capture.Joined();
    EXPECT_TRUE(Contains(errors[0], "without its record")) << errors[0];
    // No key of the old record may come back through its log.
    EXPECT_EQ(store->Keys(), std::vector<std::string>{});
    store->SetInt("coins", 1);
    store.reset();
    // The names are sorted and '-' comes before '.', so the moved log stands between the record
    // and its backup.
    std::vector<std::string> names = FileNames(directory.Path());
    // The old record's backup stays: a new record has nothing to back up.
    ASSERT_EQ(names.size(), 3U);
    EXPECT_EQ(names[0], "record.sqlite");
    EXPECT_EQ(names[2], "record.sqlite.backup");
    EXPECT_TRUE(Contains(names[1], "record.sqlite-wal.orphaned-")) << names[1];
    EXPECT_TRUE(Contains(errors[0], names[1])) << errors[0];
    EXPECT_TRUE(ReadBytes(directory / names[1]) == orphan);
    // The new record holds only what this session wrote: 1, shown as the character 0x31.
    EXPECT_EQ(RawRows(file), std::vector<std::string>{"coins|0|integer|31"});
}

// What a killed session leaves (a whole log, a frame torn at its end) and a log restarted over the frames
// of an older generation are what SQLite reads in full: no report, no copy, every write there.
TEST(RecordSafetyTest, SoundLogsAreNotReported) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path& file)> Make;
        // The value the log must yield, or -1 where the cut makes the exact value uncertain.
        std::int32_t Coins;
    };
    const std::vector<Case> cases = {
        {"log left by a kill", [](const fs::path& file) { LeaveLogOfManyFrames(file); }, 160},
        {"last frame torn",
         [](const fs::path& file) {
             LeaveLogOfManyFrames(file);
             fs::path log = file;
             log += "-wal";
             // Cuts into the last frame, as a kill in the middle of a write would. That may cost
             // the last write but none before it, hence the looser check of at least 150 for this
             // case.
             fs::resize_file(log, fs::file_size(log) - 100);
         },
         -1},
        {"log restarted over an older generation",
         [](const fs::path& file) {
             WriteRecord(file);
             std::fflush(nullptr);
             const pid_t pid = fork();
             if (pid == 0) {
                 sqlite3* db = nullptr;
                 sqlite3_open(file.c_str(), &db);
                 // The 30 large rows fill the log. The restarting checkpoint moves them into the
                 // database, so the next write begins again at the front of the log with new
                 // salts. The small coins row covers only the first few frames there, and the
                 // older ones stay behind it.
                 sqlite3_exec(db,
                              "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                              "INSERT OR REPLACE INTO entries SELECT 'pad' || i, 2, randomblob(3000) FROM n;"
                              "PRAGMA wal_checkpoint(RESTART);"
                              "INSERT OR REPLACE INTO entries VALUES ('coins', 0, 777);",
                              nullptr, nullptr, nullptr);
                 // Killed with the connection open, because a clean close would checkpoint and
                 // remove the log.
                 kill(getpid(), SIGKILL);
             }
             int status = 0;
             waitpid(pid, &status, 0);
         },
         777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDirectory directory;
        const fs::path file = directory / "record.sqlite";
        c.Make(file);
        ASSERT_TRUE(fs::exists(directory / "record.sqlite-wal"));
        // The value 777 marks the restarted case. The check proves that the set-up worked: the log
        // has to be longer than the current frames plus five more, so there really are older
        // frames at its end.
        if (c.Coins == 777) {
            const std::string log = ReadBytes(directory / "record.sqlite-wal");
            ASSERT_LT((CurrentFrames(log) + 5) * LogFrameSize(log), log.size())
                << "the log was not restarted over older frames";
        }
        Platform::LogCapture capture;
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(LinesAt(capture, Platform::LogLevel::Error), std::vector<std::string>{});
        EXPECT_TRUE(store->DamagedLogCopy().empty());
        if (c.Coins >= 0) {
            EXPECT_EQ(store->GetInt("coins"), c.Coins);
        } else {
            EXPECT_GE(store->GetInt("coins"), 150);
        }
    }
}

namespace {

// A row that the store cannot have written itself. Sql goes as it is into an INSERT, after the
// key.
struct UnreadableEntry {
    const char* Name;
    const char* Key;
    // The row as SQL values: kind, value.
    const char* Sql;
    const char* ExpectedDescription;
};

// Kind 0 is an int, 1 a float and 2 a string. 1099511627776 is 2^40, which does not fit in 32
// bits. Each row breaks one rule, so each description is tied to one cause.
const std::vector<UnreadableEntry> UNREADABLE = {
    {"int holding a blob", "coins_amount", "0, x'0102'", "an int entry holding a blob"},
    {"int holding NULL", "level_index", "0, NULL", "an int entry holding NULL"},
    {"int out of range", "tickets_amount", "0, 1099511627776", "out of range"},
    {"string holding NULL", "tournament_refresh_date", "2, NULL", "a string entry holding NULL"},
    {"string holding an integer", "username", "2, 42", "a string entry holding an integer"},
    {"float holding text", "volume", "1, 'loud'", "a float entry holding text"},
    {"unknown kind", "future_thing", "7, 5", "unknown kind 7"},
};

}  // namespace

// Entries this version cannot read are reported once each, read as the default and kept: writes change
// only what the session reads until the player acts; the player's own writes then replace them.
TEST(RecordSafetyTest, UnreadableEntriesAreReportedOnceAndKeptUntilThePlayersOwnWrite) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    WriteRecord(file);
    std::string sql;
    for (const UnreadableEntry& entry : UNREADABLE) {
        sql += "INSERT INTO entries VALUES ('" + std::string(entry.Key) + "', " + entry.Sql + ");";
    }
    // The rows go in through a plain connection, past the store's typed setters.
    RawExec(file, sql);
    const std::vector<std::string> rows = RawRows(file);

    // The second session has to see just what the first saw: the rows are still there, so they are
    // reported again, once per session.
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE("session " + std::to_string(session + 1));
        Platform::LogCapture capture;
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        std::vector<std::string> expectedHeld;
        for (const UnreadableEntry& entry : UNREADABLE) {
            SCOPED_TRACE(entry.Name);
            expectedHeld.emplace_back(entry.Key);
            // To the session an unreadable entry is an absent key: HasKey is false and both
            // getters return the caller's default.
            EXPECT_FALSE(store->HasKey(entry.Key));
            EXPECT_EQ(store->GetInt(entry.Key, -7), -7);
            EXPECT_EQ(store->GetString(entry.Key, "default"), "default");
            // Written as the game would at boot: this session reads it, the file keeps the entry.
            store->SetInt(entry.Key, 99);
            EXPECT_EQ(store->GetInt(entry.Key), 99);
        }
        // The keys are expected in sorted order, and UNREADABLE is not listed that way.
        std::sort(expectedHeld.begin(), expectedHeld.end());
        EXPECT_EQ(store->HeldKeys(), expectedHeld);
        // Before the player acts, deleting a held key does not remove its row either. The write to
        // coins beside it does go through to the file.
        store->DeleteKey("future_thing");
        store->SetInt("coins", 121);
        const std::vector<std::string> warnings = LinesAt(capture, Platform::LogLevel::Warning);
        // One warning per entry, although each key was queried, read and written in this session.
        ASSERT_EQ(warnings.size(), UNREADABLE.size()) << capture.Joined();
        for (const UnreadableEntry& entry : UNREADABLE) {
            SCOPED_TRACE(entry.Name);
            const auto count = std::count_if(warnings.begin(), warnings.end(), [&](const std::string& line) {
                // The quotes are part of the search, so a key cannot match inside a longer name.
                return Contains(line, "\"" + std::string(entry.Key) + "\"");
            });
            EXPECT_EQ(count, 1);
            const auto line = std::find_if(warnings.begin(), warnings.end(), [&](const std::string& text) {
                return Contains(text, "\"" + std::string(entry.Key) + "\"");
            });
            ASSERT_NE(line, warnings.end());
            EXPECT_TRUE(Contains(*line, entry.ExpectedDescription)) << *line;
            EXPECT_TRUE(Contains(*line, file.string())) << *line;
            EXPECT_TRUE(Contains(*line, "kept")) << *line;
        }
        // Closed first, because RawRows reads the file alone and would miss writes still in the
        // log.
        store.reset();
        std::vector<std::string> after = RawRows(file);
        std::vector<std::string> expected = rows;
        // Only the ordinary entry written in the session changed.
        std::replace(expected.begin(), expected.end(), std::string("coins|0|integer|313230"),
                     std::string("coins|0|integer|313231"));
        EXPECT_EQ(after, expected);
        // Puts coins back to 120, so the second session starts from the same rows and the same
        // comparison holds.
        RawExec(file, "UPDATE entries SET value = 120 WHERE key = 'coins'");
    }

    {
        SCOPED_TRACE("the player plays");
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        // From here on the session's writes count as the player's own, and a write or a delete
        // reaches a held row in the file.
        store->NotePlayerAction();
        store->SetInt("coins_amount", 150);
        store->SetString("tournament_refresh_date", "2026-12-25T00:00:00");
        store->DeleteKey("future_thing");
        // Three of the seven are no longer held: two were written and one was deleted.
        EXPECT_EQ(store->HeldKeys(),
                  (std::vector<std::string>{"level_index", "tickets_amount", "username", "volume"}));
    }
    Platform::LogCapture capture;
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins_amount"), 150);
    EXPECT_EQ(store->GetString("tournament_refresh_date"), "2026-12-25T00:00:00");
    EXPECT_FALSE(store->HasKey("future_thing"));
    // Only the four entries still held are reported in the new session.
    EXPECT_EQ(LinesAt(capture, Platform::LogLevel::Warning).size(), 4U) << capture.Joined();
    const std::vector<std::string> now = RawRows(file);
    // The rows are unchanged down to the stored type. The hex spells the digits of 2^40, then 42
    // and "loud"; NULL has no hex, so its row ends with the bar.
    for (const char* kept : {"level_index|0|null|", "tickets_amount|0|integer|31303939353131363237373736",
                             "username|2|integer|3432", "volume|1|text|6C6F7564"}) {
        EXPECT_NE(std::find(now.begin(), now.end(), kept), now.end()) << kept;
    }
}

// Before the first write of a session, one copy of the record as it was opened is kept beside it; a session
// that writes nothing, and a record made new, keep none.
TEST(RecordSafetyTest, BackupOfTheLastGoodRecordBeforeTheFirstWrite) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    const fs::path backup = directory / "record.sqlite.backup";
    EXPECT_EQ(SqliteKeyValueStore::BackupFileFor(file), backup);
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 100);
    }
    EXPECT_FALSE(fs::exists(backup)) << "a new record has nothing to back up";
    // A row of a kind the store does not know: the backup has to carry it too, not only the
    // entries the store can read.
    RawExec(file, "INSERT INTO entries VALUES ('odd', 9, x'00')");
    const std::vector<std::string> good = RawRows(file);
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        // Only reads, so this session must not cause a backup.
        EXPECT_EQ(store->GetInt("coins"), 100);
    }
    EXPECT_FALSE(fs::exists(backup)) << "a session that writes nothing keeps no backup";
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(fs::exists(backup)) << "the backup comes with the first write, not at open";
        store->SetInt("coins", 150);
        ASSERT_TRUE(fs::exists(backup));
        EXPECT_EQ(RawRows(backup), good) << "the backup holds the record as it was opened, every row";
        // Bytes, not rows, so even a backup made again with equal content would be likely to show.
        const std::string first = ReadBytes(backup);
        store->SetInt("coins", 200);
        store->DeleteKey("coins");
        EXPECT_TRUE(ReadBytes(backup) == first) << "one backup per session";
    }
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        // The first write of a new session replaces the backup with the record as this session
        // found it.
        store->SetInt("level", 2);
    }
    std::vector<std::string> previous = good;
    // The session before deleted coins (100, shown as 313030), so its row is missing from the new
    // backup while the odd row is still there.
    previous.erase(std::remove(previous.begin(), previous.end(), std::string("coins|0|integer|313030")),
                   previous.end());
    EXPECT_EQ(RawRows(backup), previous) << "the next session's backup is the previous session's end";
    EXPECT_EQ(FileNames(directory.Path()),
              (std::vector<std::string>{"record.sqlite", "record.sqlite.backup"}));

    // The backup is a record like any other: put in place, it opens.
    const TempDirectory restored;
    fs::copy_file(backup, restored / "record.sqlite");
    auto store = OpenOrFail(restored / "record.sqlite");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->HeldKeys(), std::vector<std::string>{"odd"});
}

TEST(RecordSafetyTest, BackupThatCannotBeMadeIsReportedAndWritesGoOn) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    WriteRecord(file);
    // A directory at the backup's name stands in the way of the file to be made there.
    fs::create_directory(directory / "record.sqlite.backup");
    Platform::LogCapture capture;
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 7);
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_TRUE(capture.Contains("Cannot keep a backup")) << capture.Joined();
    // Listed with the store still open, so its log is there too. The third name is the directory,
    // and no half-made copy is left beside it.
    EXPECT_EQ(FileNames(directory.Path()),
              (std::vector<std::string>{"record.sqlite", "record.sqlite-wal", "record.sqlite.backup"}));
    store.reset();
    // Read by a new store, so the value comes from the file and not from the first store's memory.
    EXPECT_EQ(OpenOrFail(file)->GetInt("coins"), 7);
}

// A file-size limit in a child makes every write fail (the store's fault seam that any machine allows).
TEST(RecordSafetyTest, FailedWritesAreLoggedOncePerKeyCountedAndHeard) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    WriteRecord(file);
    // Runs in a child because the limit applies to the whole process. What goes wrong is returned
    // as text, since an assertion recorded in the child's memory would not reach this process.
    const auto result = RunInChild([&]() -> std::string {
        auto store = OpenOrFail(file);
        if (!store) {
            return "cannot open";
        }
        store->SetInt("warm", 1);  // the backup and the log's first pages, before the limit
        std::vector<std::string> heard;
        store->SetFailureListener(
            [&heard](const SqliteKeyValueStore::WriteFailure& failure) { heard.push_back(failure.Key); });
        // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return an error, and that is what the store has to handle.
        signal(SIGXFSZ, SIG_IGN);
        // Zero for both the soft and the hard limit, so no file can be written from here on.
        const rlimit limit{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return "setrlimit failed";
        }
        Platform::LogCapture capture;
        // 50 failed writes to one key and 30 to another: the log gets one line for each key, while
        // the counter and the listener see all 80.
        for (int i = 0; i < 50; ++i) {
            store->SetString("a", std::string(8000, static_cast<char>('a' + i % 26)));
        }
        for (int i = 0; i < 30; ++i) {
            store->SetInt("b", i + 1000);
        }
        std::string problems;
        const auto errors = LinesAt(capture, Platform::LogLevel::Error);
        if (errors.size() != 2 || !Contains(errors[0], "\"a\"") || !Contains(errors[1], "\"b\"")) {
            problems += "not one line per key: " + capture.Joined() + "; ";
        }
        if (store->FailedWrites() != 80 || heard.size() != 80) {
            problems += "counted " + std::to_string(store->FailedWrites()) + ", heard " +
                        std::to_string(heard.size()) + "; ";
        }
        if (!store->FirstFailure() || store->FirstFailure()->Key != "a") {
            problems += "the first failure is not a; ";
        }
        // The values in memory must not run ahead of the file. Neither key was stored before, so
        // both have to stay absent.
        if (store->HasKey("a")) {
            problems += "the mirror took a value that was not stored; ";
        }
        if (store->GetInt("b", -1) != -1) {
            problems += "the mirror took b; ";
        }
        return problems;
    });
    EXPECT_EQ(result.Problem, "");
    EXPECT_EQ(result.ExitCode, 0);
    // Back in the parent, where no limit applies: what was written before it is there, and the
    // refused keys are not.
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 120);
    EXPECT_EQ(store->GetInt("warm"), 1);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
}

// A real full disk: a small tmpfs, mounted in a mount namespace of the child's own so that nothing outside
// sees it. Writes fail as "disk full" and keep what is stored; once space is freed they go on; nothing
// stored before is lost.
TEST(RecordSafetyTest, FullDiskOnASmallTmpfs) {
    TempDirectory directory;
    const fs::path mountPoint = directory / "small";
    fs::create_directory(mountPoint);
    const auto result = RunInChild([&]() -> std::string {
        // The child gets its own mount namespace, and everything in it is made private first,
        // because a shared mount would pass the tmpfs back to the outside. All three calls need
        // rights that a machine may not grant, so a failure skips the test.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0) {
            return "SKIP: no tmpfs here (" + std::string(std::strerror(errno)) + ")";
        }
        const fs::path file = mountPoint / "record.sqlite";
        std::string problems;
        {
            // Stored and closed while there is still room, so level 5 and the name are in the file
            // before the disk fills up.
            auto store = OpenOrFail(file);
            if (!store) {
                return "cannot open on the tmpfs";
            }
            store->SetInt("level", 5);
            store->SetString("name", "Ann");
        }
        const fs::path filler = mountPoint / "filler";
        {
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'f');
            // Writes whole blocks until the stream fails, which happens when the tmpfs has no
            // space left.
            while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            }
        }
        // Opening has to work without any free space.
        auto store = OpenOrFail(file);
        if (!store) {
            return "cannot open on the full tmpfs";
        }
        Platform::LogCapture capture;
        bool diskFull = false;
        // Keeps the flag of the latest failure only.
        store->SetFailureListener(
            [&diskFull](const SqliteKeyValueStore::WriteFailure& failure) { diskFull = failure.DiskFull; });
        // Levels only go up from 5, and the 2000-character names need more room than "Ann". Some
        // of the 120 writes may still fit, so the checks ask for at least one failure and not for
        // a number.
        for (int level = 6; level < 66; ++level) {
            store->SetInt("level", level);
            store->SetString("name", std::string(2000, static_cast<char>('a' + level % 26)));
        }
        if (store->FailedWrites() == 0 || !diskFull) {
            problems += "no disk-full failure seen: " + capture.Joined() + "; ";
        }
        // Two keys are written, so at most two error lines, however many writes fail.
        if (LinesAt(capture, Platform::LogLevel::Error).size() > 2) {
            problems += "more than one line per key: " + capture.Joined() + "; ";
        }
        // Read while the disk is still full. It may be 5 or any later level that was stored, but
        // nothing lower.
        const std::int32_t shown = store->GetInt("level");
        fs::remove(filler);
        store->SetInt("level", 70);
        if (store->GetInt("level") != 70) {
            problems += "writes did not go on once space was freed; ";
        }
        // The old store is closed before the new one opens the same file.
        store.reset();
        store = OpenOrFail(file);
        // The name may be "Ann" or a later long one, depending on which writes fitted, so it only
        // has to be there.
        if (!store || store->GetInt("level") != 70 || store->GetString("name").empty()) {
            problems += "lost what was stored; ";
        }
        if (shown < 5) {
            problems += "the session read less than was stored; ";
        }
        return problems;
    });
    // The prefix set in the child turns a missing permission into a skipped test instead of a
    // failed one.
    if (result.Problem.rfind("SKIP:", 0) == 0) {
        GTEST_SKIP() << result.Problem;
    }
    EXPECT_EQ(result.Problem, "");
    EXPECT_EQ(result.ExitCode, 0);
}

/*
 * Checks a key-value store kept in an SQLite file: which files it refuses to open, that one opener
 * at a time owns a file, and which writes survive a kill or a failed write. Tests that need a
 * crash, a file-size limit or fewer privileges do that part in a child process, so the test
 * process itself is unaffected. The parent then opens the same file again and compares what is
 * stored with what the child was told had succeeded. Reopening works only once the earlier owner
 * has closed its store or ended.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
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
using PlatformTests::OpenOrFail;
using PlatformTests::ReadBytes;
using PlatformTests::RunInChild;
using PlatformTests::TempDirectory;
using PlatformTests::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Opens that are expected to fail on a held lock give up after 50 ms, which keeps those tests
// short.
const SqliteKeyValueStore::OpenOptions SHORT_WAIT{.BusyTimeout = std::chrono::milliseconds(50)};
// Offsets in the SQLite file header.
constexpr std::size_t USER_VERSION_OFFSET = 60;
// Both header fields are four bytes, big-endian, hence PatchBigEndian.
constexpr std::size_t APPLICATION_ID_OFFSET = 68;

// A closed store file holding a few pages of data.
void WriteStore(const fs::path& file) {
    // The store closes when this function returns, so callers can then edit the file as plain
    // bytes.
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 120);
    store->SetString("name", "Ann");
    // The 64 KiB value makes the file large enough that cutting it in half, or overwriting bytes
    // from 4096 on, hits content behind the header.
    store->SetString("big", std::string(64 * 1024, 'b'));
}

// Writes the most significant byte first: for i = 0 the shift is 24, for i = 3 it is 0. The value
// 99 becomes 00 00 00 63. The string must already reach at least offset + 4 bytes.
void PatchBigEndian(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * (3 - i))) & 0xFF);
    }
}

// Drops root's power to ignore file permissions, so permission checks are real in this process.
std::string DropPrivileges() {
    // An ordinary user is already bound by file permissions, so there is nothing to drop; the
    // empty string means success.
    if (geteuid() != 0) {
        return {};
    }
    constexpr uid_t NOBODY = 65534;
    // The order matters: groups and group id go first, because after setuid the process no longer
    // has the right to change them. The change cannot be taken back, so call this only in a child
    // process.
    if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) {
        return "cannot drop root privileges";
    }
    return {};
}

}  // namespace

TEST(SqliteStoreTest, OpenCreatesParentDirectoriesAndNamesItsFile) {
    TempDirectory directory;
    const fs::path file = directory / "deep/er/record.sqlite";
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(store->File(), file);
    store->SetInt("level", 3);
    store.reset();
    store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("level"), 3);
}

// One way for a file to be unfit as a store. Name labels the failure trace, and ExpectedReason
// must occur somewhere in the error text of the failed open.
struct UnusableFile {
    const char* Name;
    // Builds the file at the path.
    std::function<void(const fs::path&)> Make;
    const char* ExpectedReason;
};

// A file that is not our store must come out of a failed open byte for byte as it went in, and no
// journal or log may be left beside it.
TEST(SqliteStoreTest, UnusableFileIsRefusedAndLeftUntouched) {
    const std::vector<UnusableFile> cases = {
        {"text file",
         [](const fs::path& file) {
             std::string text;
             for (int i = 0; i < 500; ++i) {
                 // 500 lines of 41 bytes give 20,500 bytes, so the file is refused for its content
                 // and not for being too short to hold a header.
                 text += "coins=120 level=3 this is not a database\n";
             }
             WriteBytes(file, text);
         },
         "not a database"},
        {"truncated store",
         [](const fs::path& file) {
             WriteStore(file);
             // The header stays whole and only the tail is lost, so the expected reason is
             // corruption and not "not a database".
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         "corrupt"},
        {"store with a damaged page",
         [](const fs::path& file) {
             WriteStore(file);
             std::string bytes = ReadBytes(file);
             // Starts past the header, which therefore still looks right; the damage shows only if
             // the open checks more than the header.
             for (std::size_t i = 4096; i < 4096 + 64; ++i) {
                 bytes[i] = static_cast<char>(0xA5);
             }
             WriteBytes(file, bytes);
         },
         "corrupt"},
        {"another program's database",
         [](const fs::path& file) {
             WriteStore(file);
             std::string bytes = ReadBytes(file);
             // Only the application id differs from a good store, so this field alone must lead to
             // the refusal.
             PatchBigEndian(bytes, APPLICATION_ID_OFFSET, 0x12345678);
             WriteBytes(file, bytes);
         },
         "another program"},
        {"store of a newer version",
         [](const fs::path& file) {
             WriteStore(file);
             std::string bytes = ReadBytes(file);
             PatchBigEndian(bytes, USER_VERSION_OFFSET, 99);
             WriteBytes(file, bytes);
         },
         "newer version"},
    };
    for (const UnusableFile& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDirectory directory;
        const fs::path file = directory / "record.sqlite";
        c.Make(file);
        const std::string before = ReadBytes(file);
        // Guards the comparison below: if Make had failed and left nothing, two empty strings
        // would compare equal and prove nothing.
        ASSERT_FALSE(before.empty());

        std::string error;
        EXPECT_EQ(SqliteKeyValueStore::Open(file, error, SHORT_WAIT), nullptr);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.ExpectedReason), std::string::npos) << error;

        // Compared with == inside EXPECT_TRUE, so a failure does not print the whole binary
        // content.
        EXPECT_TRUE(ReadBytes(file) == before) << "the file was changed";
        EXPECT_EQ(FileNames(directory.Path()), std::vector<std::string>{"record.sqlite"});
    }
}

TEST(SqliteStoreTest, DirectoryInTheWayIsRefused) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    fs::create_directory(file);
    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::Open(file, error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("directory is in the way"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(fs::is_empty(file));

    // The parent of this path is a regular file, so creating the missing directories has to fail,
    // and the file must keep its content.
    const fs::path under = directory / "plain-file" / "record.sqlite";
    WriteBytes(directory / "plain-file", "x");
    EXPECT_EQ(SqliteKeyValueStore::Open(under, error), nullptr);
    EXPECT_NE(error.find("cannot create the directory"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(directory / "plain-file"), "x");
}

TEST(SqliteStoreTest, ReadOnlyPlacesAreRefusedWithoutChange) {
    TempDirectory directory;
    const fs::path readOnly = directory / "read-only";
    fs::create_directory(readOnly);
    const fs::path existing = readOnly / "record.sqlite";
    WriteStore(existing);
    const std::string before = ReadBytes(existing);
    fs::permissions(existing, fs::perms(0444));
    // Comes last, since the store has to be written before its directory is closed to new files.
    // Without write permission here, no journal or log can be created beside the store either.
    fs::permissions(readOnly, fs::perms(0555));

    // Problems are returned as text because a gtest failure recorded in a forked child does not
    // reach the parent's results. An empty string means that all went well.
    const auto result = RunInChild([&]() -> std::string {
        if (std::string problem = DropPrivileges(); !problem.empty()) {
            return problem;
        }
        std::string problems;
        // Three cases: an existing store that is read-only, a new file in a read-only directory,
        // and a new file whose own directory would have to be created there first.
        const std::vector<fs::path> paths = {existing, readOnly / "new.sqlite",
                                             readOnly / "sub" / "new.sqlite"};
        for (const fs::path& path : paths) {
            std::string error;
            if (SqliteKeyValueStore::Open(path, error, SHORT_WAIT) != nullptr) {
                problems += "opened " + path.string() + "; ";
            } else if (error.find(path.string()) == std::string::npos) {
                problems += "error does not name the file: " + error + "; ";
            }
        }
        return problems;
    });
    EXPECT_EQ(result.Problem, "");
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(ReadBytes(existing) == before);
    EXPECT_EQ(FileNames(readOnly), std::vector<std::string>{"record.sqlite"});
}

TEST(SqliteStoreTest, SecondOpenerInThisProcessFailsWhileTheFirstLives) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    auto first = OpenOrFail(file);
    ASSERT_NE(first, nullptr);
    first->SetInt("coins", 5);

    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::Open(file, error, SHORT_WAIT), nullptr);
    EXPECT_NE(error.find("is in use by another running instance"), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;

    first->SetInt("coins", 6);
    EXPECT_EQ(first->GetInt("coins"), 6) << "the failed opener must not disturb the owner";
    // Closing the first store gives up its hold on the file, which the next open depends on.
    first.reset();
    auto second = OpenOrFail(file);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetInt("coins"), 6);
}

TEST(SqliteStoreTest, SecondOpenerInAnotherProcessFails) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    // Two pipes keep the processes in step: ready carries one byte from the child once it has
    // tried to open the store, and release holds the child until the parent closes its end.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        // Needed for the wait below: while the child itself held a write end of release, its read
        // would not see end of file.
        close(release[1]);
        std::string error;
        auto store = SqliteKeyValueStore::Open(file, error);
        const char state = store ? 'R' : 'E';
        if (store) {
            store->SetInt("owner", 1);
        }
        (void)!write(ready[1], &state, 1);
        // No byte is ever sent on release. The read returns when the parent closes the write end,
        // and until then the child keeps the store open.
        char ignored = 0;
        (void)!read(release[0], &ignored, 1);
        store.reset();
        // Ends the child at once, without running the rest of the test program or flushing output
        // buffers copied from the parent.
        _exit(0);
    }
    // With the parent's copy closed, a child that dies early makes the read below return 0 and
    // fail the test instead of blocking it.
    close(ready[1]);
    close(release[0]);
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'R') << "the child could not open the store";

    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::Open(file, error, SHORT_WAIT), nullptr);
    EXPECT_NE(error.find("is in use by another running instance"), std::string::npos) << error;

    // Lets the child close its store and exit; waiting for its end makes sure the file is free
    // before it is opened again.
    close(release[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("owner"), 1);
}

TEST(SqliteStoreTest, WriteSurvivesKillRightAfterItReturns) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    const std::string big(300 * 1024, 'z');
    // Output still buffered at the fork would be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string error;
        auto store = SqliteKeyValueStore::Open(file, error);
        if (store) {
            store->SetInt("coins", 250);
            store->SetString("big", big);
            store->DeleteKey("coins");
            store->SetInt("level", 9);
        }
        // SIGKILL runs no destructors, so the store is not closed and the file must already hold
        // all that the calls above wrote.
        kill(getpid(), SIGKILL);
        // Reached only if the kill failed; the normal exit then fails the parent's check for
        // SIGKILL.
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    // The default of -1 tells a lost key from a stored value.
    EXPECT_EQ(store->GetInt("level", -1), 9);
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(store->GetString("big") == big);
}

// The child acknowledges each write after Set returns; wherever the kill lands, every acknowledged
// value must be on disk. Both synchronous modes promise that much.
void KillWhileWriting(bool syncEveryCommit) {
    constexpr std::int32_t ACKS_BEFORE_KILL = 200;
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(acks[0]);
        std::string error;
        auto store = SqliteKeyValueStore::Open(file, error, {.SyncEveryCommit = syncEveryCommit});
        // If the open failed, the loop does not run and the child exits. The parent then reads end
        // of file with last still 0 and reports that the child stopped early.
        for (std::int32_t i = 1; store && i < 1'000'000; ++i) {
            store->SetInt("counter", i);
            store->SetString("counter-text", std::to_string(i));
            // Sent only after both sets have returned, so the number i vouches for both keys. Pipe
            // writes this small are atomic, so a kill cannot leave half a number in the pipe.
            if (write(acks[1], &i, sizeof i) != sizeof i) {
                break;
            }
        }
        _exit(3);
    }
    // The parent must give up its write end, or its reads would block after the child's death
    // instead of seeing end of file.
    close(acks[1]);
    std::int32_t last = 0;
    std::int32_t value = 0;
    while (last < ACKS_BEFORE_KILL && read(acks[0], &value, sizeof value) == sizeof value) {
        last = value;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // The child goes on writing while the parent counts to 200, so more numbers may wait in the
    // pipe. They were acknowledged too and raise the value the file must reach.
    while (read(acks[0], &value, sizeof value) == sizeof value) {
        last = value;
    }
    close(acks[0]);
    ASSERT_GE(last, ACKS_BEFORE_KILL) << "the child stopped early";

    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    const std::int32_t counter = store->GetInt("counter");
    EXPECT_GE(counter, last);
    // The child may have stored the next counter without getting to acknowledge it, but no more
    // than that one. With last = 731, the file may hold 731 or 732.
    EXPECT_LE(counter, last + 1);
    const std::string text = store->GetString("counter-text");
    // The text is written after the counter in a commit of its own, so a kill between the two
    // leaves it one behind: counter 732 with text "731".
    EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1)) << text;
}

TEST(SqliteStoreTest, KillAtAnyMomentLosesNoAcknowledgedWrite) {
    {
        SCOPED_TRACE("synchronous=FULL");
        KillWhileWriting(true);
    }
    SCOPED_TRACE("synchronous=NORMAL");
    KillWhileWriting(false);
}

// A full disk is simulated by a file-size limit in a child process.
TEST(SqliteStoreTest, FailedWriteIsLoggedAndNotTakenForStored) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        store->SetString("big", "old");
        store->SetInt("coins", 1);
    }
    const auto result = RunInChild([&]() -> std::string {
        std::string error;
        // Opened before the limit is set, so that only the writes below meet it.
        auto store = SqliteKeyValueStore::Open(file, error);
        if (!store) {
            return error;
        }
        // By default SIGXFSZ ends the process; ignored, it lets the oversized write fail with an
        // error that the store has to handle.
        signal(SIGXFSZ, SIG_IGN);
        constexpr rlim_t LIMIT = 256 * 1024;
        const rlimit limit{LIMIT, LIMIT};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return "setrlimit failed";
        }
        std::string problems;
        Platform::LogCapture capture;
        // 2 MiB against a limit of 256 KiB, so this write cannot fit.
        store->SetString("big", std::string(2 << 20, 'n'));
        if (store->GetString("big") != "old") {
            problems += "the mirror took a value that was not stored; ";
        }
        bool logged = false;
        for (const auto& line : capture.Lines()) {
            // One single line must be an error and name both the key and the file; the two names
            // spread over separate lines do not count.
            logged = logged || (line.Level == Platform::LogLevel::Error &&
                                line.Text.find("\"big\"") != std::string::npos &&
                                line.Text.find(file.string()) != std::string::npos);
        }
        if (!logged) {
            problems += "no error naming the key and the file: " + capture.Joined() + "; ";
        }
        // Small enough to fit under the limit, so it shows that the failed write left the store
        // usable.
        store->SetInt("coins", 2);
        if (store->GetInt("coins") != 2) {
            problems += "a small write after the failure did not work: " + capture.Joined() + "; ";
        }
        store.reset();
        return problems;
    });
    EXPECT_EQ(result.Problem, "");
    EXPECT_EQ(result.ExitCode, 0);

    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("big"), "old");
    EXPECT_EQ(store->GetInt("coins"), 2);
}

// A transaction's writes reach the file together: killed before its end, none of them is there; killed
// right after, all of them are.
TEST(SqliteStoreTest, KillInsideATransactionKeepsNoneOfItsWrites) {
    // Runs the same writes twice, and the only difference is whether the transaction is ended
    // before the kill.
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "killed after the end" : "killed before the end");
        TempDirectory directory;
        const fs::path file = directory / "record.sqlite";
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string error;
            auto store = SqliteKeyValueStore::Open(file, error);
            if (store) {
                // Written before the transaction begins, so it is stored in both runs and is the
                // value to fall back to.
                store->SetInt("coins", 100);
                store->BeginTransaction();
                store->SetInt("level", 2);
                // Larger than the page cache, so pages of the open transaction reach the log before the end.
                store->SetString("big", std::string(8 << 20, 'z'));
                store->SetInt("coins", 150);
                if (ended) {
                    store->EndTransaction(true);
                }
            }
            kill(getpid(), SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        // Ended, the file holds the transaction's 150; killed before the end, it still holds the
        // 100 from before.
        EXPECT_EQ(store->GetInt("coins"), ended ? 150 : 100);
        EXPECT_EQ(store->GetInt("level", -1), ended ? 2 : -1);
        EXPECT_EQ(store->HasKey("big"), ended);
    }
}

// A write that fails inside a transaction undoes the whole of it, in the file and in what the session
// reads, and the writes after it in the same transaction are not made either.
TEST(SqliteStoreTest, AFailedWriteUndoesItsWholeTransaction) {
    TempDirectory directory;
    const fs::path file = directory / "record.sqlite";
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        store->SetString("big", "old");
        store->SetInt("coins", 1);
    }
    const auto result = RunInChild([&]() -> std::string {
        std::string error;
        auto store = SqliteKeyValueStore::Open(file, error);
        if (!store) {
            return error;
        }
        signal(SIGXFSZ, SIG_IGN);
        constexpr rlim_t LIMIT = 256 * 1024;
        const rlimit limit{LIMIT, LIMIT};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return "setrlimit failed";
        }
        std::string problems;
        Platform::LogCapture capture;
        store->BeginTransaction();
        // Succeeds by itself and must still be undone, because the next write in the same
        // transaction fails.
        store->SetInt("coins", 2);
        store->SetString("big", std::string(8 << 20, 'n'));
        // Would easily fit, but comes after the failure and so must not be stored.
        store->SetInt("level", 5);
        // Asks to keep the writes, yet the earlier failure decides: the checks below expect the
        // values from before the transaction.
        store->EndTransaction(true);
        if (store->GetInt("coins") != 1 || store->GetString("big") != "old" || store->HasKey("level")) {
            problems += "the session reads writes of a transaction that was not stored; ";
        }
        if (store->FailedWrites() == 0 || capture.Lines().empty()) {
            problems += "the failure was neither counted nor logged; ";
        }
        // The failed transaction is over, so this write stands by itself and must reach the file;
        // the parent looks for the 3.
        store->SetInt("coins", 3);
        if (store->GetInt("coins") != 3) {
            problems += "a write after the failed transaction did not work: " + capture.Joined() + "; ";
        }
        store.reset();
        return problems;
    });
    EXPECT_EQ(result.Problem, "");
    EXPECT_EQ(result.ExitCode, 0);

    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("big"), "old");
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_FALSE(store->HasKey("level"));
}

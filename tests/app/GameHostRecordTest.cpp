// The record as the running game uses it: entries held until the player plays, the notice for a write that
// fails or a log that was damaged, and the count that fails a headless run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/ChildProcess.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RecordFiles.h"
#include "platform/engine/TempDirectory.h"
#include "platform/ui/NoticePresenter.h"

using namespace Swishfall::App;
namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder. Every host started within a test opens the same
// folder, so a second host sees what the first one left in the record.
class GameHostRecordTest : public ::testing::Test {
protected:
    PlatformTests::TempDirectory dir;

    fs::path Record() const { return dir / "record.sqlite"; }

    // A failed start is reported here without ending the test, so callers have to check the
    // pointer before using it.
    std::unique_ptr<GameHost> Start() {
        std::string error;
        auto host = GameHost::Start(
            {Swishfall::Meta::DefaultAssetsDirectory(), dir.Path(), true, "test", true, "", {}}, error);
        EXPECT_NE(host, nullptr) << error;
        return host;
    }

    // A record as a first session leaves it.
    void Boot() {
        // The host is destroyed on return, so the raw access that follows meets no running game.
        auto host = Start();
        ASSERT_NE(host, nullptr);
        host->Engine().RunFrames(120);
    }

    // Picks the rows of the given keys in the order of the rows, not of the keys.
    static std::vector<std::string> RowsOf(const std::vector<std::string>& rows,
                                           const std::vector<std::string>& keys) {
        std::vector<std::string> picked;
        for (const std::string& row : rows) {
            for (const std::string& key : keys) {
                // The separator is part of the comparison, so a key does not match a longer one
                // that begins with the same letters.
                if (row.rfind(key + "|", 0) == 0) {
                    picked.push_back(row);
                }
            }
        }
        return picked;
    }
};

}  // namespace

TEST_F(GameHostRecordTest, UnreadableEntriesOutliveSessionsWithoutPlayAndGoWithThePlayersOwnWrite) {
    Boot();
    // Three kinds of entry the game cannot read as its own: a blob for the balance, a NULL for the
    // date, and an unknown key with an unfamiliar number in its second column.
    PlatformTests::RawExec(Record(),
                           "INSERT OR REPLACE INTO entries VALUES ('coins_amount', 0, x'00ff');"
                           "INSERT OR REPLACE INTO entries VALUES ('tournament_refresh_date', 2, NULL);"
                           "INSERT OR REPLACE INTO entries VALUES ('from_the_future', 12, 'x');");
    const std::vector<std::string> keys = {"coins_amount", "from_the_future", "tournament_refresh_date"};
    // Taken before any further session, as the reference for both later comparisons.
    const std::vector<std::string> held = RowsOf(PlatformTests::RawRows(Record()), keys);
    ASSERT_EQ(held.size(), 3U);
    {
        // The inner scope closes the host before the record is read again, so anything written on
        // closing is compared too.
        auto host = Start();
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->Automation().Coins(), std::optional<int>(100))
            << "an unreadable balance reads as the first-run one";
        host->Engine().RunFrames(600);
        // Holding an entry back is not a failed write, so it must not be counted as one.
        EXPECT_EQ(host->UnstoredChanges(), 0U);
    }
    EXPECT_EQ(RowsOf(PlatformTests::RawRows(Record()), keys), held) << "a session without play rewrote them";
    {
        auto host = Start();
        ASSERT_NE(host, nullptr);
        Platform::InputState& input = host->Engine().GetInput();
        // Press and release fall in separate frames, so the game sees the pointer down before it
        // sees it up. This is the play that lets the record take the game's writes.
        input.PointerDown({270.0F, 480.0F});
        host->Engine().RunFrames(1);
        input.PointerUp();
        host->Engine().RunFrames(1);
        // What a win writes: the game's write after the player acted.
        host->Automation().Store->SetInt("coins_amount", 150);
    }
    const std::vector<std::string> after = RowsOf(PlatformTests::RawRows(Record()), keys);
    // The last column is the value's text in hexadecimal: 31 35 30 are the digits of 150. The
    // unreadable blob has given way to the new balance.
    EXPECT_NE(std::find(after.begin(), after.end(), "coins_amount|0|integer|313530"), after.end());
    // Rows come back in key order, so index 1 is from_the_future.
    EXPECT_NE(std::find(after.begin(), after.end(), held[1]), after.end()) << "the unknown entry is kept";
}

// A store fault at the platform seam (a file-size limit in a child): the player sees the notice, the host
// counts the change and can say so in one line, and the record keeps what it held.
TEST_F(GameHostRecordTest, FailedWriteShowsTheNoticeAndIsCounted) {
    Boot();
    // The file-size limit and the signal setting apply to the whole process, so they are confined
    // to a child. It returns its findings as text, and an empty string means all was well.
    const auto result = PlatformTests::RunInChild([&]() -> std::string {
        auto host = Start();
        if (!host) {
            return "no host";
        }
        host->Engine().RunFrames(10);
        // Made before the limit is set, so it is not among the 20 failures counted below.
        host->Automation().Store->SetInt("warm", 1);
        // By default this signal ends the process when a file grows past the limit; ignored, the
        // write fails with an error the store can report.
        signal(SIGXFSZ, SIG_IGN);
        // A limit of zero bytes lets no regular file be written, whatever its present size.
        const rlimit limit{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return "setrlimit failed";
        }
        std::string problems;
        if (host->Notice().IsShowing()) {
            problems += "the notice showed before anything failed; ";
        }
        // Twenty writes to one key, with values 1000 to 1019. Each counts by itself, although they
        // all concern the same entry.
        for (int i = 0; i < 20; ++i) {
            host->Automation().Store->SetInt("coins_amount", 1000 + i);
        }
        // The notice is looked for after one more frame, not straight after the failed writes.
        host->Engine().RunFrames(1);
        if (!host->Notice().IsShowing() ||
            host->Notice().Title().find("Progress not saved") == std::string::npos) {
            problems += "no notice: '" + host->Notice().Title() + "'; ";
        }
        if (host->UnstoredChanges() != 20) {
            problems += "counted " + std::to_string(host->UnstoredChanges()) + "; ";
        }
        const std::string summary = host->UnstoredChangesSummary();
        if (summary.find("20 changes") == std::string::npos ||
            summary.find("coins_amount") == std::string::npos ||
            summary.find(Record().string()) == std::string::npos) {
            problems += "summary: " + summary + "; ";
        }
        // 1019 is the last value tried; showing it would promise the player coins that are gone at
        // the next start.
        if (host->Automation().Coins() == std::optional<int>(1019)) {
            problems += "the balance shows a value that was not stored; ";
        }
        // The notice's time on screen at 60 frames a second, with ten frames to spare.
        host->Engine().RunFrames(static_cast<int>(Platform::UI::NoticePresenter::SHOW_SECONDS * 60) + 10);
        if (host->Notice().IsShowing()) {
            problems += "the notice did not go away; ";
        }
        return problems;
    });
    EXPECT_EQ(result.Problem, "");
    EXPECT_EQ(result.ExitCode, 0);
    const auto rows = PlatformTests::RawRows(Record());
    // 31 30 31 are the digits 101, with which the stored text of 1010 to 1019 begins, the last
    // value among them.
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const std::string& row) {
        return row.rfind("coins_amount|0|integer|313031", 0) == 0;
    }));
}

TEST_F(GameHostRecordTest, DamagedLogIsShownToThePlayer) {
    Boot();
    // Leaves changes that sit in SQLite's write-ahead log, the -wal file beside the record.
    PlatformTests::LeaveLog(Record(), [](Platform::SqliteKeyValueStore& store) {
        for (int i = 0; i < 10; ++i) {
            store.SetInt("coins_amount", 200 + i);
        }
    });
    fs::path log = Record();
    // Appends to the file name itself; the slash operator would have made a path below it.
    log += "-wal";
    ASSERT_TRUE(fs::exists(log));
    std::string bytes = PlatformTests::ReadBytes(log);
    // Inverting every bit is sure to change the byte. It belongs to the magic number that opens
    // the log's header, so the log as a whole is no longer recognised.
    bytes[0] = static_cast<char>(bytes[0] ^ 0xFF);
    PlatformTests::WriteBytes(log, bytes);
    auto host = Start();
    ASSERT_NE(host, nullptr);
    host->Engine().RunFrames(1);
    EXPECT_TRUE(host->Notice().IsShowing());
    EXPECT_NE(host->Notice().Title().find("Recent progress"), std::string::npos) << host->Notice().Title();
    // Progress lost with the log is no failed write of this session, so a headless run is not
    // failed for it.
    EXPECT_EQ(host->UnstoredChanges(), 0U);
}

TEST(DataDirOptionTest, EmptyDataDirIsRefusedInBothSpellings) {
    // The value may come as a separate empty argument or as nothing after the equals sign. The
    // last entry shows that the refusal does not depend on another option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--data-dir", "", "--print-store"},
                                                 std::vector<std::string>{"--data-dir=", "--print-store"},
                                                 std::vector<std::string>{"--data-dir="}}) {
        const ParseResult result = ParseCommandLine(args, "1.0");
        ASSERT_TRUE(result.ExitCode.has_value()) << args[0];
        EXPECT_EQ(*result.ExitCode, EXIT_USAGE);
        EXPECT_NE(result.Error.find("--data-dir: an empty folder name is not a folder"), std::string::npos)
            << result.Error;
        // The refused value must not remain in the options, where it could pass for a chosen
        // folder.
        EXPECT_FALSE(result.Options.DataDir.has_value());
    }
    // An ordinary relative folder is accepted and passed on as written, which shows that the
    // refusal concerns the empty name.
    const ParseResult given = ParseCommandLine({"--data-dir", "some/where", "--print-store"}, "1.0");
    EXPECT_FALSE(given.ExitCode.has_value());
    EXPECT_EQ(given.Options.DataDir, std::optional<fs::path>("some/where"));
}

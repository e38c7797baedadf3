/*
 * Runs the analytics SDK against real files in a temporary directory. Events go through the events
 * file and are read back from disk line by line, while remote settings come from a JSON file and
 * arrive only after frames have run. Events need nothing but a completed initialisation, which
 * happens within the call, whereas remote values fall back to the caller's default until the file
 * has been taken in.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DataNode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/SecretRegistry.h"

using namespace Platform;
using namespace Platform::Sdk;

namespace {

std::filesystem::path MakeTempDirectory() {
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable string and
    // not a literal. The returned pointer refers to that same string and is copied into the path
    // before it goes away.
    std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-analytics-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

class AnalyticsSdkTest : public ::testing::Test {
protected:
    AnalyticsSdkTest() = default;
    ~AnalyticsSdkTest() override { std::filesystem::remove_all(dir); }

    // Keys have to be in the settings before Initialize(), which looks for those of the platform
    // it runs as. Android is the one that counts here; a test with iOS keys alone stays
    // uninitialised.
    void Start() {
        analytics.Settings().Platforms.push_back({"Android", "game-key-123456", "secret-key-123456"});
        analytics.Initialize();
    }

    // Reads the file afresh on each call and parses every line as a document of its own. A file
    // that does not exist gives an empty list.
    std::vector<DataNode> Events() const {
        std::ifstream in(dir / "events.jsonl");
        std::vector<DataNode> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(ParseData(line, "events"));
        }
        return lines;
    }

    // Declared first because the events file and the SDK below build their paths from it.
    std::filesystem::path dir = MakeTempDirectory();
    Engine engine;
    SdkDispatcher dispatcher{engine};
    SecretRegistry secrets;
    // The clock always returns the same default time, so nothing written depends on when the test
    // runs.
    EventsFile events{dir / "events.jsonl", [] { return DateTime{}; }, secrets};
    AnalyticsSdk analytics{dispatcher, secrets, events, dir / "remote.json", 0.5};
};

}  // namespace

TEST_F(AnalyticsSdkTest, EventsBeforeInitialisationAreDroppedAndAfterItWrittenWithTheirFields) {
    analytics.AddDesignEvent("early", {});
    Start();
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "World", "3", "Phase",
                                  {{"level_number", 3}, {"level_time", 12}});
    const auto lines = Events();
    // One line, not two: the early event was dropped and not held back until initialisation. No
    // frame has run, so the later event was written during the call itself.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].String("source"), "analytics");
    EXPECT_EQ(lines[0].String("type"), "progression");
    EXPECT_EQ(lines[0].String("status"), "Complete");
    EXPECT_EQ(lines[0].String("progression02"), "3");
    EXPECT_EQ(lines[0].Child("fields").Keys(), (std::vector<std::string>{"level_number", "level_time"}));
    EXPECT_EQ(lines[0].Child("fields").Int("level_time"), 12);
}

TEST_F(AnalyticsSdkTest, WithoutItsPlatformKeysItStaysUninitialised) {
    analytics.Settings().Platforms.push_back({"iOS", "game-key-123456", "secret-key-123456"});
    analytics.Initialize();
    EXPECT_FALSE(analytics.IsInitialized());
}

TEST_F(AnalyticsSdkTest, RemoteConfigsArriveFromTheFileWithTheUpdateNotification) {
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before the SDK starts.
    std::ofstream(dir / "remote.json")
        << R"({"configs": {"inters_cd": "45", "inters_level": 3}, "abId": "exp-7",
                                            "abVariantId": "B"})";
    int updates = 0;
    analytics.RemoteConfigsUpdated.Subscribe([&] { ++updates; });
    Start();
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("inters_cd", "30"), "30");
    // 31 frames are just over the half second given to the constructor. Before that the caller's
    // default is returned, even though the file is already there.
    engine.RunFrames(31);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("inters_cd", "30"), "45");
    // The file holds the number 3, not a string, and it comes back as text.
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("inters_level", "2"), "3");
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("absent", "d"), "d");
    EXPECT_EQ(analytics.GetABTestingId(), "exp-7");
    EXPECT_EQ(analytics.GetABTestingVariantId(), "B");
}

TEST_F(AnalyticsSdkTest, AMalformedRemoteConfigIsIgnoredWithoutANotification) {
    // This is valid JSON of the wrong shape: configs is a list where an object is needed.
    std::ofstream(dir / "remote.json") << R"({"configs": ["not", "an", "object"]})";
    int updates = 0;
    analytics.RemoteConfigsUpdated.Subscribe([&] { ++updates; });
    Start();
    engine.RunFrames(31);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
}

TEST_F(AnalyticsSdkTest, ARemoteConfigThatIsNotAJsonFileIsIgnoredNamingWhatItIs) {
    struct Case {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
        const char* Reported;
    };
    const Case cases[] = {
        {"junk after a NUL byte",
         [](const std::filesystem::path& file) {
             // The NUL is appended as a character because a literal would end there. What precedes
             // it is a complete, valid object, so a reader that stopped at the NUL would wrongly
             // accept the file.
             std::ofstream(file) << std::string(R"({"configs": {"inters_cd": "45"}})") + '\0' + "junk";
         },
         "remote.json is not a JSON object"},
        {"a fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "remote.json: is a fifo, not a data file"},
    };
    for (const Case& c : cases) {
        // Each case needs the path free, since mkfifo fails when something already exists there.
        std::filesystem::remove(dir / "remote.json");
        c.Make(dir / "remote.json");
        // Set up before the SDK so that whatever it reports from its construction onwards is
        // captured.
        LogCapture log;
        AnalyticsSdk fresh{dispatcher, secrets, events, dir / "remote.json", 0.5};
        int updates = 0;
        fresh.RemoteConfigsUpdated.Subscribe([&] { ++updates; });
        fresh.Settings().Platforms.push_back({"Android", "game-key-123456", "secret-key-123456"});
        fresh.Initialize();
        // A bad settings file costs only the remote values; the SDK itself still initialises.
        ASSERT_TRUE(fresh.IsInitialized()) << c.Name;
        engine.RunFrames(31);
        EXPECT_EQ(updates, 0) << c.Name;
        EXPECT_FALSE(fresh.IsRemoteConfigsReady()) << c.Name;
        EXPECT_TRUE(log.Contains(c.Reported)) << c.Name << "\n" << log.Joined();
    }
}

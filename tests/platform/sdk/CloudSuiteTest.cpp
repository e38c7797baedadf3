#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/sdk/CloudSuite.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SecretRegistry.h"

using namespace Platform;
using namespace Platform::Sdk;

namespace {

std::filesystem::path MakeTempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-cloud-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

constexpr auto WAIT = std::chrono::seconds(10);

class CloudSuiteTest : public ::testing::Test {
protected:
    CloudSuiteTest() { engine.SetWallClock(clock); }
    ~CloudSuiteTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<CloudSuite> Make(CloudSuiteOptions options) {
        return std::make_unique<CloudSuite>(dispatcher, events, dir / "cloud.json", options);
    }
    void WriteConfig(const std::string& json) { std::ofstream(dir / "cloud.json") << json; }

    std::filesystem::path dir = MakeTempDirectory();
    Engine engine;
    std::shared_ptr<ManualWallClock> clock =
        std::make_shared<ManualWallClock>(*DateTime::FromParts(2026, 12, 23, 12));
    SdkDispatcher dispatcher{engine};
    SecretRegistry secrets;
    EventsFile events{dir / "events.jsonl", [] { return DateTime{}; }, secrets};
};

}  // namespace

TEST_F(CloudSuiteTest, TheDependencyCheckCompletesOnAWorkerThreadOnceReleased) {
    CloudSuiteOptions options;
    options.HoldDependencyCheck = true;
    auto cloud = Make(options);
    std::atomic<bool> done{false};
    std::thread::id completedOn;
    cloud->CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        EXPECT_EQ(status, DependencyStatus::Available);
        completedOn = std::this_thread::get_id();
        done = true;
    });
    EXPECT_FALSE(cloud->WaitForDependencyChecks(std::chrono::milliseconds(0)));
    EXPECT_FALSE(done);
    EXPECT_EQ(cloud->DefaultInstance(), nullptr);
    cloud->ReleaseDependencyCheck();
    ASSERT_TRUE(cloud->WaitForDependencyChecks(WAIT));
    EXPECT_TRUE(done);
    EXPECT_NE(completedOn, std::this_thread::get_id());
    ASSERT_NE(cloud->DefaultInstance(), nullptr);
    EXPECT_EQ(cloud->DefaultInstance()->Name, "[DEFAULT]");
}

TEST_F(CloudSuiteTest, AMainThreadCheckCompletesOnTheNextFrameWhateverTheHoldOrder) {
    // Held until released mid-run, or never held: either way the completion lands in one known frame.
    for (const bool held : {false, true}) {
        CloudSuiteOptions options;
        options.CheckOnWorkerThread = false;
        options.HoldDependencyCheck = held;
        auto cloud = Make(options);
        std::optional<int> completedInFrame;
        std::thread::id completedOn;
        cloud->CheckAndFixDependenciesAsync([&](DependencyStatus status) {
            EXPECT_EQ(status, DependencyStatus::Available);
            completedOn = std::this_thread::get_id();
            completedInFrame = engine.GetTime().FrameCount;
        });
        EXPECT_FALSE(completedInFrame.has_value()) << held;
        EXPECT_EQ(cloud->DefaultInstance(), nullptr);
        const int asked = engine.GetTime().FrameCount;
        engine.RunFrames(3);
        if (held) {
            EXPECT_FALSE(completedInFrame.has_value());
            EXPECT_FALSE(cloud->WaitForDependencyChecks(std::chrono::milliseconds(0)));
            cloud->ReleaseDependencyCheck();
            engine.RunFrames(1);
            ASSERT_TRUE(completedInFrame.has_value());
            EXPECT_EQ(*completedInFrame, asked + 4);
        } else {
            ASSERT_TRUE(completedInFrame.has_value());
            EXPECT_EQ(*completedInFrame, asked + 1);
        }
        EXPECT_EQ(completedOn, std::this_thread::get_id());
        EXPECT_TRUE(cloud->WaitForDependencyChecks(std::chrono::milliseconds(0)));
        ASSERT_NE(cloud->DefaultInstance(), nullptr);
    }
}

TEST_F(CloudSuiteTest, AMainThreadCheckNoFrameReachedStillCompletesWhenTheSuiteGoes) {
    CloudSuiteOptions options;
    options.CheckOnWorkerThread = false;
    int completions = 0;
    {
        auto cloud = Make(options);
        cloud->CheckAndFixDependenciesAsync([&](DependencyStatus) { ++completions; });
        cloud->CheckAndFixDependenciesAsync([&](DependencyStatus) { ++completions; });
    }
    EXPECT_EQ(completions, 2);
    engine.RunFrames(2);  // the passes posted for the gone suite do nothing
    EXPECT_EQ(completions, 2);
}

TEST_F(CloudSuiteTest, AnUnavailableSuiteStaysUnavailableAndDropsEvents) {
    CloudSuiteOptions options;
    options.Status = DependencyStatus::UnavailableMissing;
    auto cloud = Make(options);
    DependencyStatus seen = DependencyStatus::Available;
    cloud->CheckAndFixDependenciesAsync([&](DependencyStatus status) { seen = status; });
    ASSERT_TRUE(cloud->WaitForDependencyChecks(WAIT));
    EXPECT_EQ(seen, DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(cloud->IsAvailable());
    cloud->LogEvent("ad_impression", {});
    EXPECT_FALSE(std::filesystem::exists(dir / "events.jsonl"));
}

TEST_F(CloudSuiteTest, FetchedValuesTakeEffectOnActivation) {
    WriteConfig(R"({"test_1": 5, "test_3": "text", "test_4": true})");
    auto cloud = Make({});
    CloudConfigService& config = cloud->RemoteConfig();
    config.SetDefaults({{"test_1", "1"}});
    FetchTaskStatus fetched = FetchTaskStatus::Canceled;
    bool fetchDone = false;
    std::thread worker([&] {
        config.FetchAsync(TimeSpan{0}, [&](FetchTaskStatus status) {
            fetched = status;
            fetchDone = true;
        });
    });
    worker.join();
    EXPECT_EQ(config.GetValue("test_1").Source, ValueSource::DefaultValue);
    engine.RunFrames(40);
    ASSERT_TRUE(fetchDone);
    EXPECT_EQ(fetched, FetchTaskStatus::RanToCompletion);
    EXPECT_EQ(config.Info().LastStatus, LastFetchStatus::Success);
    EXPECT_EQ(config.Info().FetchTime, clock->Now());
    EXPECT_EQ(config.GetValue("test_1").Text, "1");

    bool activated = false;
    config.ActivateAsync([&](bool changed) { activated = changed; });
    engine.RunFrames(1);
    EXPECT_TRUE(activated);
    EXPECT_EQ(config.GetValue("test_1").Source, ValueSource::RemoteValue);
    EXPECT_EQ(config.GetValue("test_1").LongValue(), 5);
    EXPECT_EQ(config.GetValue("test_3").StringValue(), "text");
    EXPECT_EQ(config.GetValue("test_4").BooleanValue(), true);
    EXPECT_EQ(config.GetValue("absent").Source, ValueSource::StaticValue);
}

TEST_F(CloudSuiteTest, FailingFetchesReportTheirReason) {
    struct Case {
        CloudFetchMode Mode;
        std::optional<std::string> File;
        FetchTaskStatus Task;
        LastFetchStatus Last;
        FetchFailureReason Reason;
    };
    const Case cases[] = {
        {CloudFetchMode::Offline, std::nullopt, FetchTaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error},
        {CloudFetchMode::Throttled, std::nullopt, FetchTaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Throttled},
        {CloudFetchMode::Canceled, std::nullopt, FetchTaskStatus::Canceled, LastFetchStatus::Pending,
         FetchFailureReason::Invalid},
        {CloudFetchMode::FromFile, "[1, 2]", FetchTaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error},
        {CloudFetchMode::FromFile, "{broken", FetchTaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error},
        // The parser would stop at the NUL byte and take the object before it.
        {CloudFetchMode::FromFile, std::string(R"({"test_1": 5})") + '\0' + "garbage",
         FetchTaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "cloud.json");
        if (c.File) {
            WriteConfig(*c.File);
        }
        CloudSuiteOptions options;
        options.FetchMode = c.Mode;
        auto cloud = Make(options);
        FetchTaskStatus task = FetchTaskStatus::RanToCompletion;
        cloud->RemoteConfig().FetchAsync(TimeSpan{0}, [&](FetchTaskStatus status) { task = status; });
        engine.RunFrames(40);
        EXPECT_EQ(task, c.Task) << static_cast<int>(c.Mode);
        EXPECT_EQ(cloud->RemoteConfig().Info().LastStatus, c.Last);
        EXPECT_EQ(cloud->RemoteConfig().Info().Reason, c.Reason);
    }
}

TEST(ConfigValueTest, TypedReadingsConvertOrRefuse) {
    struct Case {
        const char* Text;
        std::optional<std::int64_t> Long;
        std::optional<double> Double;
        std::optional<bool> Bool;
    };
    const Case cases[] = {
        {"42", 42, 42.0, std::nullopt},
        {"-4294967297", -4294967297LL, -4294967297.0, std::nullopt},
        {"1", 1, 1.0, true},
        {"0", 0, 0.0, false},
        {"2.5", std::nullopt, 2.5, std::nullopt},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"off", std::nullopt, std::nullopt, false},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {" 7", std::nullopt, std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, 1e20, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const ConfigValue value{ValueSource::RemoteValue, c.Text};
        EXPECT_EQ(value.LongValue(), c.Long) << c.Text;
        EXPECT_EQ(value.DoubleValue(), c.Double) << c.Text;
        EXPECT_EQ(value.BooleanValue(), c.Bool) << c.Text;
    }
}

/*
 * Checks how remote settings reach the game from two sources, the cloud suite and the analytics
 * service. Cloud values travel through a dependency check on a worker thread, then a fetch and an
 * activation that need frames to run, and until then the getters answer with defaults. Tests
 * therefore write the data file and set the service options before start-up, wait for the worker
 * in real time and then run frames. The analytics side is checked through its handler, whose
 * subscribers reread their keys after an update.
 */
#include <chrono>
#include <cstdint>
#include <string>

#include "ToolkitFixture.h"
#include "toolkit/runtime/ads/AdsLimiter.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/TarvoToolKit.h"
#include "toolkit/runtime/remoteconfig/AnalyticsRemoteConfig.h"
#include "toolkit/runtime/remoteconfig/CloudInit.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigManager.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigValues.h"

using namespace Tarvo::TarvoToolKit::Runtime;
using ToolkitTests::ToolkitFixture;

namespace {

// An upper bound in real time, since the worker is a real thread that simulated frames do not move
// along. A normal run does not wait this long.
constexpr auto WORKER_WAIT = std::chrono::seconds(10);

class RemoteConfigTest : public ToolkitFixture {
protected:
    // Start-up, the worker's dependency check, the fetch and the activation.
    void StartAndFetch() {
        StartToolkit();
        // Wait first, run frames second: the fetch is started from the worker, so frames run too
        // early could pass before there is anything to complete. A failed assertion here leaves
        // this helper but not the calling test.
        ASSERT_TRUE(services->Cloud().WaitForDependencyChecks(WORKER_WAIT));
        RunSeconds(1.0);
    }
    RemoteConfigManager& Manager() { return *TarvoToolKit::Instance().remoteConfigManager(); }
};

}  // namespace

TEST_F(RemoteConfigTest, TypedGettersConvertTruncateOrFallBackToTheDefault) {
    WriteDataFile(
        Platform::Sdk::CLOUD_REMOTE_CONFIG_FILE,
        R"({"test_1": 7, "big": 4294967301, "negative": -4294967297, "test_2": 2.5, "test_3": "hello",
                      "test_4": false, "word": "abc", "whole": 9007199254740993, "huge": 1e39})");
    StartAndFetch();
    EXPECT_TRUE(log->Contains("Fetching data..."));
    EXPECT_TRUE(log->Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log->Contains("Remote data loaded and ready (last fetch time 2026-12-23T12:00:00)."));

    EXPECT_EQ(Manager().TryGetValue<std::int32_t>("test_1", 1), 7);
    EXPECT_EQ(Manager().TryGetValue<std::int32_t>("big", 0), 5);  // 2^32 + 5 keeps its low 32 bits
    // The value is -(2^32) - 1, whose low 32 bits are all ones, which reads as -1.
    EXPECT_EQ(Manager().TryGetValue<std::int32_t>("negative", 0), -1);
    EXPECT_FLOAT_EQ(Manager().TryGetValue<float>("test_2", 1.1F), 2.5F);
    EXPECT_EQ(Manager().TryGetValue<std::string>("test_3", "sample"), "hello");
    EXPECT_FALSE(Manager().TryGetValue<bool>("test_4", true));
    // This is 2^53 + 1, which a double cannot hold, so the number must be kept as an integer from
    // the file to the getter.
    EXPECT_EQ(Manager().TryGetValue<std::int64_t>("whole", 0), 9007199254740993LL);
    EXPECT_EQ(RemoteConfigValues::test_1(), 7);
    EXPECT_EQ(RemoteConfigValues::test_3(), "hello");

    // Has to come before the failing reads below, because the log keeps growing through the test.
    // It proves that the narrowing reads above were not reported.
    EXPECT_FALSE(log->Contains("is incorrect"));
    EXPECT_EQ(Manager().TryGetValue<std::int32_t>("word", 3), 3);
    EXPECT_TRUE(log->Contains("CloudIntValue: id = word is incorrect"));
    EXPECT_EQ(Manager().TryGetValue<bool>("word", true), true);
    EXPECT_TRUE(log->Contains("CloudBoolValue: id = word is incorrect"));
    EXPECT_FLOAT_EQ(Manager().TryGetValue<float>("absent", 1.5F), 1.5F);
    EXPECT_TRUE(log->Contains("CloudFloatValue: id = absent is incorrect"));
    // Beyond a float's range the reading would be infinity.
    EXPECT_FLOAT_EQ(Manager().TryGetValue<float>("huge", 1.5F), 1.5F);
    EXPECT_TRUE(log->Contains("CloudFloatValue: id = huge is incorrect"));
}

TEST_F(RemoteConfigTest, ValuesBeforeTheSuiteIsReadyAreTheDefaults) {
    // Keeps the suite from becoming ready however many frames run, so the 7 in the file must stay
    // unseen and the default 1 is returned.
    serviceOptions.Cloud.HoldDependencyCheck = true;
    WriteDataFile(Platform::Sdk::CLOUD_REMOTE_CONFIG_FILE, R"({"test_1": 7})");
    StartToolkit();
    RunSeconds(1.0);
    EXPECT_FALSE(CloudInit::IsInited());
    EXPECT_EQ(RemoteConfigValues::test_1(), 1);
    EXPECT_FLOAT_EQ(RemoteConfigValues::test_2(), 1.1F);
    EXPECT_EQ(RemoteConfigValues::test_3(), "sample");
    EXPECT_TRUE(RemoteConfigValues::test_4());
    EXPECT_FALSE(log->Contains("Fetching data..."));

    services->Cloud().ReleaseDependencyCheck();
    ASSERT_TRUE(services->Cloud().WaitForDependencyChecks(WORKER_WAIT));
    EXPECT_TRUE(CloudInit::IsInited());
    EXPECT_EQ(CountLog("Fetching data..."), 1);  // started from the worker
    // The fetch has begun, but its result needs frames to arrive; reading straight after the
    // release would be too early.
    RunSeconds(1.0);
    EXPECT_EQ(RemoteConfigValues::test_1(), 7);
}

TEST_F(RemoteConfigTest, WithTheDependencyCheckFailingNothingIsEverFetched) {
    serviceOptions.Cloud.Status = Platform::Sdk::DependencyStatus::UnavailableUpdateRequired;
    WriteDataFile(Platform::Sdk::CLOUD_REMOTE_CONFIG_FILE, R"({"test_1": 7})");
    int completions = 0;
    // Subscribed before start-up so that no completion can be missed.
    CloudInit::OnInitComplete.Subscribe([&] { ++completions; });
    StartAndFetch();
    // The toolkit counts as initialised even though the cloud suite failed; the game goes on with
    // default values.
    EXPECT_TRUE(TarvoToolKit::Instance().wasInitialized());
    EXPECT_TRUE(log->Contains("Could not resolve all cloud suite dependencies: UnavailableUpdateRequired"));
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(CloudInit::IsInited());
    EXPECT_FALSE(log->Contains("Fetching data..."));
    EXPECT_EQ(RemoteConfigValues::test_1(), 1);
}

TEST_F(RemoteConfigTest, FetchOutcomesAreLoggedAsTheServiceReportsThem) {
    const std::pair<Platform::Sdk::CloudFetchMode, const char*> cases[] = {
        {Platform::Sdk::CloudFetchMode::Offline, "Fetch failed for unknown reason"},
        {Platform::Sdk::CloudFetchMode::Throttled, "Fetch throttled until 2026-12-23T13:00:00"},
        {Platform::Sdk::CloudFetchMode::Canceled, "Latest Fetch call still pending."},
    };
    for (const auto& [mode, line] : cases) {
        // Drops the previous round's session and services, so that the next start builds them with
        // the new fetch mode.
        session.reset();
        services.reset();
        serviceOptions.Cloud.FetchMode = mode;
        StartAndFetch();
        EXPECT_TRUE(log->Contains(line)) << line;
    }
    // These lines are looked for after the loop, which works because one log collects the output
    // of all rounds.
    EXPECT_TRUE(log->Contains("Fetch encountered an error."));
    EXPECT_TRUE(log->Contains("Fetch canceled."));
}

TEST_F(RemoteConfigTest, TheAnalyticsHandlerPassesUpdatesOnAndTheLimiterRereadsItsKeys) {
    // Analytics values arrive as strings, so the limiter has to turn "45" into 45 seconds and "0"
    // into false.
    WriteDataFile(
        Platform::Sdk::ANALYTICS_REMOTE_CONFIG_FILE,
        R"({"configs": {"inters_cd": "45", "inters_uselvls": "0"}, "abId": "exp-1", "abVariantId": "B"})");
    StartToolkit();
    AdsLimiter* limiter = TarvoToolKit::Instance().adsLimiter();
    EXPECT_EQ(limiter->InterstitialCooldownAfterInter(), 30);  // read once at once, before values arrive
    EXPECT_TRUE(limiter->UseMinLevels());
    RunSeconds(1.0);
    EXPECT_EQ(limiter->InterstitialCooldownAfterInter(), 45);
    EXPECT_FALSE(limiter->UseMinLevels());
    // The default in the request is the limiter's own 30, which is what it keeps while the service
    // has no value.
    EXPECT_TRUE(
        log->Contains("AnalyticsRemoteConfig Handler tried to get name = inters_cd with defaul value = 30"));
    EXPECT_TRUE(log->Contains("AnalyticsRemoteConfig A/B testing id = exp-1 variant id = B"));
}

TEST_F(RemoteConfigTest, AHandlerSubscriberRegisteredTwiceRunsTwicePerUpdate) {
    // A session is enough here: the handler is built directly on the analytics service, without
    // starting the toolkit.
    OpenSession();
    AnalyticsRemoteConfig handler(&services->Analytics());
    int updates = 0;
    auto count = [&] { ++updates; };
    handler.RegisterUpdate(count);
    const auto second = handler.RegisterUpdate(count);
    handler.UpdateConfig();
    EXPECT_EQ(updates, 2);
    // The token stands for one registration, not for the callable. The first update adds 2 and the
    // next one adds 1, which makes 3.
    handler.UnregisterUpdate(second);
    handler.UpdateConfig();
    EXPECT_EQ(updates, 3);
}

TEST(RemoteConfigsHandlerTest, TheBaseHandlerLogsTheReadAndAnswersEmpty) {
    Platform::LogCapture log;
    Tarvo::TarvoToolKit::Runtime::TarvoGamesLoger::SetRoutedToEngineLog(true);
    RemoteConfigsHandler handler;
    // The base handler does not hand the default back; its answer is empty text whatever default
    // is passed.
    EXPECT_EQ(handler.GetValue("inters_cd", "30"), "");
    Tarvo::TarvoToolKit::Runtime::TarvoGamesLoger::SetRoutedToEngineLog(false);
    EXPECT_TRUE(
        log.Contains("DummyRemoteConfig Handler tried to get name = inters_cd with defaul value = 30"));
}

/*
 * Tests the process-wide log: its sinks, the scoped capture built for tests, and the console
 * output with its level filter. Messages go in through the static log functions, and the tests
 * look at what each receiver got. Console settings are shared by all tests, so the fixture puts
 * them back after each one. The last two tests cover sinks that log themselves and threads that
 * log while sinks are added and removed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

using Platform::Log;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

// Restores the console defaults that other tests rely on.
class ConsoleDefaults : public ::testing::Test {
protected:
    // googletest runs this even when an assertion has failed, so a test that stops midway cannot
    // leave the console muted for the next.
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        Log::SetConsoleLevel(LogLevel::Info);
    }
};

using LogTest = ConsoleDefaults;

}  // namespace

TEST_F(LogTest, CaptureSeesEveryLevelWhileItLives) {
    Log::Info("before");
    std::vector<LogCapture::Line> lines;
    {
        LogCapture capture;
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        // Copied out because the capture ends with this block, while the lines are checked after
        // it.
        lines = capture.Lines();
        EXPECT_TRUE(capture.Contains("w"));
        EXPECT_FALSE(capture.Contains("before"));
        EXPECT_EQ(capture.Joined(), "[debug] d\n[info] i\n[warning] w\n[error] e\n");
    }
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].Level, LogLevel::Debug);
    EXPECT_EQ(lines[3].Level, LogLevel::Error);
    EXPECT_EQ(lines[3].Text, "e");

    LogCapture later;
    Log::Info("after");
    // A new capture starts empty: it holds "after" and none of the earlier lines.
    EXPECT_EQ(later.Lines().size(), 1U);
}

TEST_F(LogTest, RemovingASinkStopsOnlyThatSink) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    // The sinks write into local vectors by reference, so both must be removed before the test
    // returns.
    const int a = Log::AddSink([&](LogLevel, std::string_view text) { first.emplace_back(text); });
    const int b = Log::AddSink([&](LogLevel, std::string_view text) { second.emplace_back(text); });
    EXPECT_NE(a, b);
    Log::Info("one");
    Log::RemoveSink(a);
    Log::Info("two");
    Log::RemoveSink(b);
    // Removing an id that is already gone must do nothing.
    Log::RemoveSink(b);
    Log::Info("three");
    EXPECT_EQ(first, std::vector<std::string>{"one"});
    EXPECT_EQ(second, (std::vector<std::string>{"one", "two"}));
}

TEST_F(LogTest, ConsoleShowsItsLevelAndAboveInOneFormat) {
    // Redirects stderr until GetCapturedStderr is called. Of the five messages below, only two
    // pass: the warning at the default Info level, and "shown" once the level is Debug.
    testing::internal::CaptureStderr();
    Log::Debug("hidden");
    Log::Warning("low disk");
    Log::SetConsoleLevel(LogLevel::Debug);
    Log::Debug("shown");
    Log::SetConsoleLevel(LogLevel::Error);
    Log::Warning("hidden too");
    Log::SetConsoleEnabled(false);
    Log::Error("muted");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] low disk\n[debug] shown\n");
    EXPECT_EQ(Platform::ToString(LogLevel::Info), "info");
}

TEST_F(LogTest, SinkThatLogsNeitherDeadlocksNorRecursesForever) {
    Log::SetConsoleEnabled(false);
    LogCapture capture;
    const int echo = Log::AddSink([](LogLevel, std::string_view text) {
        // Reacts to one text only, so its own "echo" message does not set off another.
        if (text == "original") {
            Log::Warning("echo");
        }
    });
    Log::Info("original");
    Log::RemoveSink(echo);
    EXPECT_TRUE(capture.Contains("original"));
    EXPECT_TRUE(capture.Contains("echo"));

    std::atomic<int> calls{0};
    // Logs on every call, so the log itself has to limit the nesting. More than one call shows
    // that nested messages reach the sink; staying under 100 shows that they stop.
    const int loud = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::Info("again");
    });
    Log::Info("start");
    Log::RemoveSink(loud);
    EXPECT_GT(calls.load(), 1);
    EXPECT_LT(calls.load(), 100);
}

TEST_F(LogTest, ThreadsMayLogWhileSinksComeAndGo) {
    Log::SetConsoleEnabled(false);
    constexpr int THREADS = 4;
    constexpr int LINES = 2000;
    LogCapture capture;
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop) {
            // Its sinks ignore what they receive and log nothing, which keeps the total line count
            // exact.
            Log::RemoveSink(Log::AddSink([](LogLevel, std::string_view) {}));
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t) {
        writers.emplace_back([] {
            for (int i = 0; i < LINES; ++i) {
                Log::Info("line");
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // Set after the writers are joined, so sinks come and go for as long as lines are being
    // written.
    stop = true;
    churn.join();
    // 4 threads with 2000 lines each must give exactly 8000, with none lost or doubled.
    EXPECT_EQ(capture.Lines().size(), static_cast<std::size_t>(THREADS * LINES));
}

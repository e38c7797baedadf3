/*
 * Runs three worker processes at a time and checks that the lines they send and their exit codes
 * come back to the parent. Each worker gets its index and a send function; the parent's callback
 * receives every line with the index of its sender. The second test makes workers fail in
 * different ways.
 */
#include "platform/engine/WorkerProcesses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

TEST(WorkerProcessesTest, EveryLineOfEveryWorkerReachesTheParentWithItsExitCode) {
    std::map<int, std::vector<std::string>> lines;
    std::string error;
    const auto codes = Platform::RunWorkerProcesses(
        3,
        [](int index, const Platform::WorkerSend& send) {
            // More than a pipe's buffer from one worker, so the parent must read while the workers write.
            for (int i = 0; i < 5000; ++i) {
                send("worker " + std::to_string(index) + " line " + std::to_string(i));
            }
            return index;
        },
        [&](int index, std::string_view line) { lines[index].emplace_back(line); }, error);
    ASSERT_TRUE(codes) << error;
    EXPECT_EQ(*codes, (std::vector<int>{0, 1, 2}));
    for (int index = 0; index < 3; ++index) {
        // Order is checked only within one worker; how the lines of different workers interleave
        // is left open.
        ASSERT_EQ(lines[index].size(), 5000U) << "worker " << index;
        EXPECT_EQ(lines[index].front(), "worker " + std::to_string(index) + " line 0");
        EXPECT_EQ(lines[index].back(), "worker " + std::to_string(index) + " line 4999");
    }
}

TEST(WorkerProcessesTest, AWorkerThatDiesOrThrowsIsReportedAsFailedAndTheOthersFinish) {
    std::vector<std::string> seen;
    std::string error;
    const auto codes = Platform::RunWorkerProcesses(
        3,
        [](int index, const Platform::WorkerSend& send) -> int {
            send("started " + std::to_string(index));
            if (index == 1) {
                std::abort();
            }
            if (index == 2) {
                throw std::runtime_error("no data");
            }
            return 0;
        },
        [&](int, std::string_view line) { seen.emplace_back(line); }, error);
    // A failed worker does not fail the call: the codes are still returned, one for each index.
    ASSERT_TRUE(codes) << error;
    ASSERT_EQ(codes->size(), 3U);
    EXPECT_EQ((*codes)[0], 0);
    // Death by a signal is reported above 128, while an exception that leaves the worker function
    // gives 1.
    EXPECT_GT((*codes)[1], 128);
    EXPECT_EQ((*codes)[2], 1);
    // The line sent just before abort() arrives too, so send must not leave it in a buffer that
    // dies with the process.
    EXPECT_EQ(seen.size(), 3U);
}

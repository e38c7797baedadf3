/*
 * Tests how single balance runs become a report, and how a run is written as a line of text and
 * read back. Hand-made duel and novice samples go through SummarizeSamples into one row per level,
 * which FormatCsv and FormatTable then print. The sample tests cover FormatSample and ParseSample
 * as a pair, then the order and seeds of the tasks.
 */
#include "app/balance/BalanceTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/balance/BalanceSample.h"

using namespace Swishfall::App::Balance;

namespace {

// Builds a duel that counts as ended; a test that needs an unfinished one clears Finished
// afterwards.
BalanceSample Duel(int level, int index, bool won, double seconds, std::vector<double> botGoals) {
    BalanceSample s;
    s.Task = {level, BalanceModel::Skilled, index};
    s.Finished = true;
    s.Won = won;
    s.Seconds = seconds;
    s.BotGoalSeconds = std::move(botGoals);
    return s;
}

// An empty throws value stands for a novice who finished the run without scoring.
BalanceSample Novice(int level, int index, std::optional<int> throws) {
    BalanceSample s;
    s.Task = {level, BalanceModel::Novice, index};
    s.Finished = true;
    s.ThrowsToFirstGoal = throws;
    return s;
}

}  // namespace

TEST(BalanceTableTest, CensoredMedianCountsAMissingValueAsAboveEveryOther) {
    struct Case {
        std::vector<std::optional<double>> Values;
        std::optional<double> Median;
    };
    // Missing values sort last: none, 2, 7 becomes 2, 7, none, with 7 in the middle. With an even
    // count the two middle values are averaged, so 4 and 1 give 2.5, but if either is missing
    // there is no median.
    const Case cases[] = {
        {{}, std::nullopt},
        {{3.0}, 3.0},
        {{5.0, 1.0, 3.0}, 3.0},
        {{4.0, 1.0}, 2.5},
        {{std::nullopt, 2.0, 7.0}, 7.0},
        {{std::nullopt, std::nullopt, 2.0}, std::nullopt},
        {{std::nullopt, 2.0}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CensoredMedian(c.Values), c.Median) << c.Values.size() << " values";
    }
}

TEST(BalanceTableTest, RowsCountWinsOverEndedDuelsAndTheBotsGoalsFromTheStartOrItsLastGoal) {
    const std::vector<BalanceSample> samples = {
        Duel(2, 0, true, 60.0, {10.0, 30.0}),
        Duel(2, 1, false, 40.0, {20.0}),
        Duel(2, 2, true, 100.0, {}),
        [] {
            // If this duel were counted, the win rate would fall to 2/4 and the median duration to
            // 50 seconds.
            BalanceSample s = Duel(2, 3, false, 0.0, {});
            s.Finished = false;
            return s;
        }(),
        Novice(2, 0, 4),
        Novice(2, 1, std::nullopt),
        Novice(2, 2, 2),
        Duel(1, 0, true, 50.0, {}),
    };
    const std::vector<BalanceRow> rows = SummarizeSamples(samples, {"yard", "gym"});
    // Level 1 comes first although its only sample was given last, and the playground name is
    // picked by level, so level 2 gets the second one.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].Level, 1);
    EXPECT_FALSE(rows[0].BotGoalInterval);
    EXPECT_FALSE(rows[0].NoviceMedianThrows);

    const BalanceRow& row = rows[1];
    EXPECT_EQ(row.Playground, "gym");
    EXPECT_EQ(row.Duels, 3);
    EXPECT_EQ(row.Unfinished, 1);
    EXPECT_DOUBLE_EQ(*row.WinRate, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(*row.DuelSeconds, 60.0);
    EXPECT_EQ(row.BotGoals, 3);
    // 10 and 20 in the first duel, 20 in the second.
    EXPECT_DOUBLE_EQ(*row.BotGoalInterval, 50.0 / 3.0);
    EXPECT_EQ(row.NoviceRuns, 3);
    EXPECT_EQ(row.NoviceScored, 2);
    // The throws are 4, none and 2; the miss ranks above both numbers, which leaves 4 in the
    // middle.
    EXPECT_DOUBLE_EQ(*row.NoviceMedianThrows, 4.0);
}

TEST(BalanceTableTest, CsvHasTheHeaderAndLeavesUnknownValuesEmpty) {
    const std::vector<BalanceRow> rows =
        SummarizeSamples({Duel(1, 0, true, 61.25, {}), Novice(1, 0, std::nullopt)}, {"yard"});
    std::istringstream csv(FormatCsv(rows));
    std::string header;
    std::string line;
    std::getline(csv, header);
    std::getline(csv, line);
    EXPECT_EQ(header, BALANCE_CSV_HEADER);
    // The bot interval and the novice median are unknown here, hence the two adjacent commas and
    // the one at the end.
    EXPECT_EQ(line, "1,yard,1,0,1.000,61.2,0,,1,0,");
    EXPECT_FALSE(std::getline(csv, line));
    EXPECT_NE(FormatTable(rows).find(">30 (0/1)"), std::string::npos) << FormatTable(rows);
}

TEST(BalanceSampleTest, ALineReadsBackAsTheSameSample) {
    const BalanceSample samples[] = {
        Duel(16, 49, true, 71.38333333333333, {0.1, 33.016666666666666, 1e-9}),
        Duel(1, 0, false, 0.0, {}),
        Novice(3, 7, 12),
        Novice(3, 8, std::nullopt),
    };
    // Samples are compared exactly, so the text must keep every digit that matters; 71.3833 would
    // not read back as the same duration.
    for (const BalanceSample& sample : samples) {
        const std::string line = FormatSample(sample);
        const std::optional<BalanceSample> back = ParseSample(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(*back, sample) << line;
    }
}

TEST(BalanceSampleTest, BrokenLinesAreRefused) {
    // Among these are goal counts that disagree with the times after them, a flag of 2, a duration
    // that is not a number, and a novice whose first goal took 0 throws.
    const char* lines[] = {
        "",
        "sample",
        "sample 1 x 0 1 1 60 - 0",
        "sample 1 a 0 1 1 60 - 2 10",
        "sample 1 a 0 1 1 60 - 1 10 20",
        "sample 1 a 0 2 1 60 - 0",
        "sample 1 a 0 1 1 nan - 0",
        "sample 1 n 0 1 0 0 0 0",
        "sample 1 a 0 1 1 60 - 0 trailing",
        "error level 1 duel 1: no data",
    };
    for (const char* line : lines) {
        EXPECT_FALSE(ParseSample(line)) << line;
    }
}

TEST(BalanceSampleTest, TasksComeInOneOrderAndEachRunHasItsOwnSeed) {
    const std::vector<BalanceTask> tasks = BalanceTasks(3, 4, 2);
    ASSERT_EQ(tasks.size(), 8U);
    // The parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(tasks.front(), (BalanceTask{3, BalanceModel::Skilled, 0}));
    EXPECT_EQ(tasks[2], (BalanceTask{3, BalanceModel::Novice, 0}));
    EXPECT_EQ(tasks.back(), (BalanceTask{4, BalanceModel::Novice, 1}));
    std::vector<std::uint32_t> seeds;
    for (const BalanceTask& task : tasks) {
        seeds.push_back(SampleSeed(1, task));
        EXPECT_EQ(SampleSeed(1, task), seeds.back());
        EXPECT_NE(SampleSeed(2, task), seeds.back());
    }
    // unique only removes equal neighbours, so the seeds must be sorted for a duplicate to be
    // found.
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end());
}

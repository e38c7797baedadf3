/*
 * Tests the balance command from its arguments to its report. Parsing and the refusal of bad level
 * ranges are checked in process, through ParseBalanceArguments and RunBalanceCommand. The report
 * test instead starts the built binary through a shell, reads the CSV, text and chart it leaves on
 * disk, and compares the CSV of a run with two jobs to that of a run with one.
 */
#include "app/balance/BalanceCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/BalanceTable.h"
#include "platform/render/Bitmap.h"

using namespace Swishfall::App::Balance;

TEST(BalanceCommandTest, ArgumentsReadAsTheirOptions) {
    struct Case {
        std::vector<std::string> Args;
        int First;
        // Stays empty when no range is given, while a single level such as 5 sets both ends to 5.
        std::optional<int> Last;
        int Duels;
        int Jobs;
    };
    const Case cases[] = {
        {{}, 1, std::nullopt, 50, 1},
        {{"--levels", "3-7", "--duels", "4", "--jobs", "3"}, 3, 7, 4, 3},
        {{"--levels", "5"}, 5, 5, 50, 1},
    };
    for (const Case& c : cases) {
        const BalanceParse parsed = ParseBalanceArguments(c.Args);
        // An empty ExitCode means the command should go on; a set one means it should stop and
        // print Output.
        ASSERT_FALSE(parsed.ExitCode) << parsed.Output;
        EXPECT_EQ(parsed.Options.FirstLevel, c.First);
        EXPECT_EQ(parsed.Options.LastLevel, c.Last);
        EXPECT_EQ(parsed.Options.Duels, c.Duels);
        EXPECT_EQ(parsed.Options.Jobs, c.Jobs);
    }
}

TEST(BalanceCommandTest, BadArgumentsStopWithAMessageNamingThem) {
    const std::vector<std::vector<std::string>> cases = {
        {"--levels", "a-b"}, {"--levels", "3-"}, {"--levels", "-3"}, {"--levels", "1-2-3"},
        {"--duels", "0"},    {"--jobs", "0"},    {"--jobs", "x"},    {"--frames", "3"},
    };
    for (const auto& args : cases) {
        const BalanceParse parsed = ParseBalanceArguments(args);
        // This has to be an ASSERT, since the next check dereferences the optional.
        ASSERT_TRUE(parsed.ExitCode) << args[0] << " " << args[1];
        EXPECT_NE(*parsed.ExitCode, 0);
        EXPECT_NE(parsed.Output.find(args[0]), std::string::npos) << parsed.Output;
    }
}

TEST(BalanceCommandTest, LevelsOutsideTheDataAreRefusedBeforeAnythingIsPlayed) {
    const std::filesystem::path out = std::filesystem::current_path() / "balance-refused";
    // One range starts below the first level, one runs past the last, and one is reversed though
    // both its ends exist; all three get the same message.
    for (const char* levels : {"0-2", "16-17", "5-3"}) {
        std::ostringstream stdoutText;
        std::ostringstream stderrText;
        const int code =
            RunBalanceCommand({"--levels", levels, "--out", out.string()}, "test", stdoutText, stderrText);
        EXPECT_EQ(code, 1) << levels;
        EXPECT_NE(stderrText.str().find("levels run from 1 to 16"), std::string::npos) << stderrText.str();
        EXPECT_FALSE(std::filesystem::exists(out / "balance.csv"));
    }
}

namespace {

// getline yields nothing after a final comma, so a row whose last value is unknown would come out
// one field short. "1,0," gives "1" and "0" from the loop, and the check after it adds the empty
// third field.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// A file that can't be opened reads as an empty string, so a missing report shows up as a failed
// expectation in the caller.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arguments reach the shell as they are, so callers must quote paths themselves. Standard
// output is dropped but error output stays visible in the test log. A result of 0 means the binary
// succeeded.
int RunBinary(const std::string& args) {
    const std::string command = std::string("'") + SWISHFALL_BINARY + "' balance " + args + " > /dev/null";
    return std::system(command.c_str());
}

}  // namespace

// Through the real binary, spread over two worker processes, then again in one: the report must not
// depend on how its runs were shared out.
TEST(BalanceCommandTest, TheReportOfTwoLevelsWritesACsvInRangeAndAChartThatOpens) {
    const std::filesystem::path root = std::filesystem::current_path() / "balance-report";
    // Reports left by an earlier run would otherwise satisfy the checks even if this run wrote
    // nothing.
    std::filesystem::remove_all(root);
    const std::filesystem::path two = root / "jobs2";
    const std::filesystem::path one = root / "jobs1";
    ASSERT_EQ(RunBinary("--levels 1-2 --duels 3 --seed 1 --jobs 2 --out '" + two.string() + "'"), 0);

    std::istringstream csv(ReadAll(two / "balance.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, BALANCE_CSV_HEADER);
    int level = 0;
    while (std::getline(csv, line)) {
        ++level;
        const std::vector<std::string> f = Split(line);
        // Fields up to index 10 are read below, so a short row must end the test here.
        ASSERT_EQ(f.size(), 11U) << line;
        EXPECT_EQ(std::stoi(f[0]), level);
        EXPECT_EQ(f[1], "yard");
        const int duels = std::stoi(f[2]);
        // Ended and unfinished duels together must account for the three that were asked for.
        EXPECT_EQ(duels + std::stoi(f[3]), 3) << line;
        // Win rate and duration come from ended duels only, and stod throws on an empty field, so
        // they are parsed only when there is one.
        if (duels > 0) {
            const double winRate = std::stod(f[4]);
            EXPECT_GE(winRate, 0.0);
            EXPECT_LE(winRate, 1.0);
            const double seconds = std::stod(f[5]);
            EXPECT_GT(seconds, 0.0);
            EXPECT_LE(seconds, 600.0);
        }
        const int botGoals = std::stoi(f[6]);
        EXPECT_GE(botGoals, 0);
        // The bot can have at most three goals in each ended duel.
        EXPECT_LE(botGoals, 3 * duels);
        // The interval between bot goals is empty exactly when there were no goals to measure.
        EXPECT_EQ(f[7].empty(), botGoals == 0) << line;
        if (botGoals > 0) {
            EXPECT_GT(std::stod(f[7]), 0.0);
        }
        EXPECT_EQ(std::stoi(f[8]), 3);
        const int scored = std::stoi(f[9]);
        EXPECT_GE(scored, 0);
        EXPECT_LE(scored, 3);
        // The median throw count is empty when too few novices scored to give one, for example one
        // out of three.
        if (!f[10].empty()) {
            EXPECT_GE(std::stod(f[10]), 1.0);
            EXPECT_LE(std::stod(f[10]), 30.0);
        }
    }
    // Without this a CSV holding only its header would pass, because the loop would never run.
    EXPECT_EQ(level, 2);
    EXPECT_NE(ReadAll(two / "balance.txt").find("win rate"), std::string::npos);

    std::string error;
    const std::optional<Platform::Bitmap> chart = Platform::Bitmap::LoadPng(two / "balance.png", error);
    ASSERT_TRUE(chart) << error;
    EXPECT_EQ(chart->Width(), 1200);
    EXPECT_EQ(chart->Height(), 1000);

    ASSERT_EQ(RunBinary("--levels 1-2 --duels 3 --seed 1 --jobs 1 --out '" + one.string() + "'"), 0);
    EXPECT_EQ(ReadAll(one / "balance.csv"), ReadAll(two / "balance.csv"));
}

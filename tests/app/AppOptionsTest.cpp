/*
 * Pins down what the command-line parser accepts, what it refuses and which stream and exit code
 * each outcome gets. Every test goes through ParseCommandLine and looks at the returned options,
 * exit code, output and error text, so no game is started. Refused command lines are listed in
 * tables, and the failing entry is named in the message. Accepted ones sit beside them to show
 * where the limit lies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"

using namespace Swishfall::App;

namespace {

// Fixes the version, so that the text printed for --version can be compared in full.
ParseResult Parse(const std::vector<std::string>& args) {
    return ParseCommandLine(args, "1.2.3");
}

}  // namespace

TEST(AppOptionsTest, TheWindowsSizeAndFullScreen) {
    ParseResult parsed = Parse({});
    // ExitCode is optional: no value means the program should go on, which differs from the 0 that
    // --help gives.
    EXPECT_FALSE(parsed.ExitCode);
    EXPECT_EQ(parsed.Options.WindowWidth, DEFAULT_WINDOW_WIDTH);
    EXPECT_EQ(parsed.Options.WindowHeight, DEFAULT_WINDOW_HEIGHT);
    EXPECT_FALSE(parsed.Options.Fullscreen);
    // Without --window the last run's size stands.
    EXPECT_FALSE(parsed.Options.WindowSizeGiven);

    parsed = Parse({"--window", "720x1280", "--fullscreen"});
    ASSERT_FALSE(parsed.ExitCode) << parsed.Error;
    EXPECT_EQ(parsed.Options.WindowWidth, 720);
    EXPECT_EQ(parsed.Options.WindowHeight, 1280);
    EXPECT_TRUE(parsed.Options.WindowSizeGiven);
    EXPECT_TRUE(parsed.Options.Fullscreen);

    // Besides malformed text, the list holds well-formed sizes that are out of range, such as
    // 100x100 and 99999x1280. The separator must be a small x, and a leading space is not skipped.
    for (const char* bad : {"0x0", "720", "720x", "x1280", "-720x1280", "720x1280x3", "100x100", "720X1280",
                            "99999x1280", " 720x1280"}) {
        parsed = Parse({"--window", bad});
        EXPECT_EQ(parsed.ExitCode, EXIT_USAGE) << bad;
        EXPECT_NE(parsed.Error.find("--window: expected WIDTHxHEIGHT"), std::string::npos) << parsed.Error;
    }
}

TEST(AppOptionsTest, KeysIsASubcommand) {
    ParseResult parsed = Parse({"keys", "encrypt", "--in", "plain.json", "--out", "keys.txt"});
    ASSERT_FALSE(parsed.ExitCode) << parsed.Error;
    ASSERT_TRUE(parsed.Options.Keys);
    EXPECT_EQ(parsed.Options.Keys->Action, KeysAction::Encrypt);
    EXPECT_EQ(parsed.Options.Keys->In, "plain.json");
    EXPECT_EQ(parsed.Options.Keys->Out, "keys.txt");

    // The same two options in the other order, which must not change where their values end up.
    parsed = Parse({"keys", "decrypt", "--out", "plain.json", "--in", "keys.txt"});
    ASSERT_TRUE(parsed.Options.Keys);
    EXPECT_EQ(parsed.Options.Keys->Action, KeysAction::Decrypt);
    EXPECT_EQ(parsed.Options.Keys->In, "keys.txt");

    EXPECT_FALSE(Parse({"--headless"}).Options.Keys);
    // In turn: no action, an unknown action, a missing --out, and a game option that the
    // subcommand does not take.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"keys"},
             {"keys", "sign"},
             {"keys", "encrypt", "--in", "a"},
             {"keys", "encrypt", "--in", "a", "--out", "b", "--headless"}}) {
        parsed = Parse(bad);
        EXPECT_EQ(parsed.ExitCode, EXIT_USAGE) << bad.size();
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. Errors of the subcommand carry its own name after the program's.
        EXPECT_EQ(parsed.Error.rfind("swishfall keys: ", 0), 0U) << parsed.Error;
        EXPECT_TRUE(parsed.Output.empty());
    }
}

TEST(AppOptionsTest, UsageErrorsGoToStandardErrorWithExitCodeTwo) {
    // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit seed can hold. --frames
    // and --levels refuse 0, and --script stands here without its value.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                                     {"--frames", "0"},
                                                                                     {"--frames", "ten"},
                                                                                     {"--seed", "-1"},
                                                                                     {"--seed", "4294967296"},
                                                                                     {"--levels", "0"},
                                                                                     {"--script"},
                                                                                     {"extra"}}) {
        const ParseResult parsed = Parse(bad);
        EXPECT_EQ(parsed.ExitCode, EXIT_USAGE) << bad.front();
        EXPECT_TRUE(parsed.Output.empty()) << parsed.Output;
        EXPECT_EQ(parsed.Error.rfind("swishfall: ", 0), 0U) << parsed.Error;
        EXPECT_NE(parsed.Error.find("Run 'swishfall --help'"), std::string::npos) << parsed.Error;
    }
    // The largest seed that fits, one below the refused value above, must arrive unchanged.
    const ParseResult seed = Parse({"--seed", "4294967295"});
    ASSERT_FALSE(seed.ExitCode) << seed.Error;
    EXPECT_EQ(seed.Options.Seed, 4294967295U);
}

TEST(AppOptionsTest, HelpAndVersionGoToStandardOutputWithExitCodeZero) {
    const ParseResult help = Parse({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Error.empty());
    for (const char* expected :
         {"--data-dir DIR", "--assets DIR", "--script FILE", "--screenshot FILE", "--frames N",
          "--window WxH", "--fullscreen", "keys", "SWISHFALL_ASSETS", "SWISHFALL_FONT", "XDG_DATA_HOME"}) {
        EXPECT_NE(help.Output.find(expected), std::string::npos) << expected;
    }
    // The search is for the capitals themselves, so the help text may not contain this word in
    // capitals anywhere.
    EXPECT_EQ(help.Output.find("TEXT"), std::string::npos) << "every value has a placeholder";

    // Help wins over the missing --in and --out, which would otherwise be a usage error.
    const ParseResult keysHelp = Parse({"keys", "encrypt", "--help"});
    EXPECT_EQ(keysHelp.ExitCode, 0);
    EXPECT_NE(keysHelp.Output.find("--in FILE"), std::string::npos) << keysHelp.Output;

    const ParseResult version = Parse({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // Compared whole, with its line end, so nothing else may be printed around the version.
    EXPECT_EQ(version.Output, "swishfall 1.2.3\n");
}

// A replay takes what the session started from out of its file, so a command line that says otherwise is
// refused rather than ignored.
TEST(AppOptionsTest, ReplayTakesNothingTheRecordingSays) {
    // The first five entries pair --replay with an option it excludes. The others cover --record
    // with --print-store and an empty file name in both spellings.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--replay", "a.replay", "--seed", "1"},
             {"--replay", "a.replay", "--skip-tutorial"},
             {"--replay", "a.replay", "--clock", "2026-03-01T09:30:00", "--headless"},
             {"--replay", "a.replay", "--record", "b.replay"},
             {"--replay", "a.replay", "--script", "s.txt"},
             {"--record", "b.replay", "--print-store"},
             {"--record", ""},
             {"--replay="}}) {
        const ParseResult parsed = Parse(bad);
        EXPECT_EQ(parsed.ExitCode, EXIT_USAGE) << bad.front() << " " << bad.back();
        EXPECT_EQ(parsed.Error.rfind("swishfall: ", 0), 0U) << parsed.Error;
    }
    // Options about how and where the replay runs, rather than what the session started from, are
    // still accepted.
    const ParseResult replay = Parse({"--replay", "a.replay", "--headless", "--data-dir", "d"});
    ASSERT_FALSE(replay.ExitCode) << replay.Error;
    EXPECT_EQ(replay.Options.Replay, std::filesystem::path("a.replay"));
    EXPECT_TRUE(replay.Options.Headless);
    // A recording may set its own seed and be played by the built-in player, unlike a replay.
    const ParseResult record = Parse({"--record", "b.replay", "--autoplay", "--seed", "3"});
    ASSERT_FALSE(record.ExitCode) << record.Error;
    EXPECT_EQ(record.Options.Record, std::filesystem::path("b.replay"));
}

/*
 * Checks how ParseScript turns script text into commands, or into the first error with its line,
 * text and reason. No engine takes part: everything is compared on the parsed result alone. Two
 * helpers cover the one-line scripts, one giving the error's reason and the other the single
 * command. Two tables built on them fix the accepted forms with their defaults and the exact
 * wording of the refusals. The remaining tests cover line counting, raw bytes, and the scenario
 * scripts read from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/automation/ScriptParser.h"

using namespace Swishfall::App;

namespace {

// A line that parses gives "(no error)", so a bad line accepted by mistake shows up as a plain
// text mismatch in the table.
std::string ErrorOf(const std::string& line) {
    const ParsedScript script = ParseScript(line);
    return script.Error ? script.Error->Reason : "(no error)";
}

// For lines expected to parse to exactly one command. An error or a wrong count is recorded
// without stopping the test.
ScriptCommand Only(const std::string& line) {
    const ParsedScript script = ParseScript(line);
    // The streamed message is evaluated only when the expectation fails, so Error is dereferenced
    // only when it holds a value.
    EXPECT_FALSE(script.Error) << line << " -> " << script.Error->Reason;
    EXPECT_EQ(script.Commands.size(), 1U) << line;
    // Calling front() on an empty vector is undefined, so a failed parse yields a default command
    // and the table loop can carry on.
    return script.Commands.empty() ? ScriptCommand{} : script.Commands.front();
}

}  // namespace

TEST(ScriptParserTest, GoodLinesReadAsTheirCommands) {
    // A row lists every field, including those its verb does not use, which must keep their
    // defaults: a plain "up" still has Target "hoop".
    struct Case {
        const char* Line;
        ScriptVerb Verb;
        long long Frames;
        double Seconds;
        const char* Path;
        const char* Name;
        const char* Value;
        const char* Target;
    };
    // Seconds become frames at 60 a second: 1 gives 60, and 3600 gives 216000, the largest frame
    // count. 0.01 would be 0.6 of a frame and gives 1, and a drag over 0 frames also becomes 1.
    // Left out, the time limit is 5 seconds for wait_for and 60 for wait_until. Quotes keep outer
    // spaces that are otherwise trimmed.
    const Case cases[] = {
        {"frames 30", ScriptVerb::Frames, 30, 0, "", "", "", "hoop"},
        {"frames 0", ScriptVerb::Frames, 0, 0, "", "", "", "hoop"},
        {"frames 216000", ScriptVerb::Frames, 216000, 0, "", "", "", "hoop"},
        {"frames 2.16e5", ScriptVerb::Frames, 216000, 0, "", "", "", "hoop"},
        {"frames +3", ScriptVerb::Frames, 3, 0, "", "", "", "hoop"},
        {"seconds 1", ScriptVerb::Frames, 60, 0, "", "", "", "hoop"},
        {"seconds 0.01", ScriptVerb::Frames, 1, 0, "", "", "", "hoop"},
        {"seconds 3600", ScriptVerb::Frames, 216000, 0, "", "", "", "hoop"},
        {"up", ScriptVerb::Up, 0, 0, "", "", "", "hoop"},
        {"drag 540 960 540 1600 5", ScriptVerb::Drag, 5, 0, "", "", "", "hoop"},
        {"drag 0 0 1080 1920 0", ScriptVerb::Drag, 1, 0, "", "", "", "hoop"},
        {"click MenuScreen/Add   # a comment", ScriptVerb::Click, 0, 0, "MenuScreen/Add", "", "", "hoop"},
        {"type 小明 Lee", ScriptVerb::Type, 0, 0, "", "", "小明 Lee", "hoop"},
        {"type \"  Ann \"", ScriptVerb::Type, 0, 0, "", "", "  Ann ", "hoop"},
        {"wait_for A/B", ScriptVerb::WaitFor, 0, 5, "A/B", "", "", "hoop"},
        {"wait_for A/B 0.5", ScriptVerb::WaitFor, 0, 0.5, "A/B", "", "", "hoop"},
        {"expect A text two words", ScriptVerb::ExpectText, 0, 0, "A", "", "two words", "hoop"},
        {"expect A text \"  spaced \"", ScriptVerb::ExpectText, 0, 0, "A", "", "  spaced ", "hoop"},
        {"expect A visible false", ScriptVerb::ExpectVisible, 0, 0, "A", "", "", "hoop"},
        {"expect value store.coins_amount 7", ScriptVerb::ExpectValue, 0, 0, "", "store.coins_amount", "7",
         "hoop"},
        {"expect steady ball 20", ScriptVerb::ExpectSteady, 20, 0, "", "ball", "", "hoop"},
        {"wait_until screen win", ScriptVerb::WaitUntil, 0, 60, "", "screen", "win", "hoop"},
        {"wait_until goals.bot 3 600", ScriptVerb::WaitUntil, 0, 600, "", "goals.bot", "3", "hoop"},
        {"throw_until level 2 30 booster", ScriptVerb::ThrowUntil, 0, 30, "", "level", "2", "booster"},
        {"throw", ScriptVerb::Throw, 0, 0, "", "", "", "hoop"},
        {"throw booster", ScriptVerb::Throw, 0, 0, "", "", "", "booster"},
        {"clock +3600", ScriptVerb::Clock, 0, 3600, "", "", "", "hoop"},
        {"clock -86400", ScriptVerb::Clock, 0, -86400, "", "", "", "hoop"},
        {"clock 315537897600", ScriptVerb::Clock, 0, 315537897600.0, "", "", "", "hoop"},
        {"  quit  \r", ScriptVerb::Quit, 0, 0, "", "", "", "hoop"},
    };
    for (const Case& c : cases) {
        const ScriptCommand command = Only(c.Line);
        EXPECT_EQ(command.Verb, c.Verb) << c.Line;
        EXPECT_EQ(command.Frames, c.Frames) << c.Line;
        EXPECT_DOUBLE_EQ(command.Seconds, c.Seconds) << c.Line;
        EXPECT_EQ(command.Path, c.Path) << c.Line;
        EXPECT_EQ(command.Name, c.Name) << c.Line;
        EXPECT_EQ(command.Value, c.Value) << c.Line;
        EXPECT_EQ(command.Target, c.Target) << c.Line;
        EXPECT_EQ(command.Line, 1) << c.Line;
    }
    // Points, files, keys and flags have no column in the table and are checked one by one from
    // here.
    const ScriptCommand drag = Only("drag 10 20 1080 1920 3");
    EXPECT_EQ(drag.From, Platform::Vector2(10.0F, 20.0F));
    EXPECT_EQ(drag.To, Platform::Vector2(1080.0F, 1920.0F));
    EXPECT_EQ(Only("move 0.5 1919.5").From, Platform::Vector2(0.5F, 1919.5F));
    EXPECT_TRUE(Only("expect A visible true").Visible);
    // The file name is the rest of the line, so a space inside it needs no quotes.
    EXPECT_EQ(Only("screenshot shots/a b.png").File, "shots/a b.png");
    EXPECT_EQ(Only("dump state.json").Verb, ScriptVerb::Dump);
    // Key names match in any mix of cases, and Alt+Enter is read as one key, Fullscreen.
    for (const auto& [line, key] :
         {std::pair{"key ESC", Platform::KeyCode::Escape}, std::pair{"key f12", Platform::KeyCode::F12},
          std::pair{"key Alt+Enter", Platform::KeyCode::Fullscreen},
          std::pair{"key BACK", Platform::KeyCode::Back}}) {
        const ScriptCommand command = Only(line);
        EXPECT_EQ(command.Verb, ScriptVerb::Key) << line;
        EXPECT_EQ(command.Key, key) << line;
    }
    // The on or off of focus is kept in Visible, the same flag that "expect ... visible" fills.
    EXPECT_FALSE(Only("focus off").Visible);
    EXPECT_EQ(Only("focus on").Verb, ScriptVerb::Focus);
}

TEST(ScriptParserTest, NumbersOutsideTheirRangeAndOtherBadLinesFailWithTheReason) {
    struct Case {
        const char* Line;
        const char* Message;
    };
    // These hold the message up to the offending word, which each row adds in quotes. A line that
    // ends too early has no word to quote, so those rows spell out the shorter message without
    // "found".
    static const std::string FRAMES = "expected a frame count (a whole number from 0 to 216000), found ";
    static const std::string SECONDS = "expected seconds (from 0 to 3600), found ";
    static const std::string X = "expected an x coordinate (from 0 to 1080 on the reference canvas), found ";
    static const std::string Y = "expected a y coordinate (from 0 to 1920 on the reference canvas), found ";
    static const std::string CLOCK =
        "expected seconds, like +3600 (from -315537897600 to 315537897600), found ";
    // Many rows sit just past a limit: 216001 frames, 3600.01 seconds, x 1081, y 1920.5. Others
    // are forms a lenient number reader might take, such as nan, 0x10, 1e400 or a doubled sign.
    // The quoted word is as written in the script, so "NaN" keeps its capitals.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // The numbers found by the hostile tests: each was an undefined conversion that ran nothing.
        {"clock +9.2e11", CLOCK + "'+9.2e11'"},
        {"seconds 1e300", SECONDS + "'1e300'"},
        {"frames 1e19", FRAMES + "'1e19'"},
        // Frame counts: negative, fractional, too many, not finite, not numbers.
        {"frames -1", FRAMES + "'-1'"},
        {"frames 2.5", FRAMES + "'2.5'"},
        {"frames 216001", FRAMES + "'216001'"},
        {"frames nan", FRAMES + "'nan'"},
        {"frames inf", FRAMES + "'inf'"},
        {"frames -inf", FRAMES + "'-inf'"},
        {"frames 1e400", FRAMES + "'1e400'"},
        {"frames 0x10", FRAMES + "'0x10'"},
        {"frames lots", FRAMES + "'lots'"},
        {"frames +-3", FRAMES + "'+-3'"},
        {"frames ++3", FRAMES + "'++3'"},
        {"frames +", FRAMES + "'+'"},
        {"frames 3,5", FRAMES + "'3,5'"},
        {"frames", "expected a frame count (a whole number from 0 to 216000)"},
        // Seconds and every time limit.
        {"seconds -0.5", SECONDS + "'-0.5'"},
        {"seconds 3600.01", SECONDS + "'3600.01'"},
        {"seconds NaN", SECONDS + "'NaN'"},
        {"wait_for A 1e300", SECONDS + "'1e300'"},
        {"wait_for A -1", SECONDS + "'-1'"},
        {"wait_until screen win inf", SECONDS + "'inf'"},
        {"wait_until screen win -5", SECONDS + "'-5'"},
        {"throw_until level 2 1e19", SECONDS + "'1e19'"},
        // Coordinates, on both axes, and drag frames.
        {"down -1 5", X + "'-1'"},
        {"down 1081 5", X + "'1081'"},
        {"move 5 1920.5", Y + "'1920.5'"},
        {"move 5 nan", Y + "'nan'"},
        {"down 1e300 5", X + "'1e300'"},
        {"down 5", "expected a y coordinate (from 0 to 1920 on the reference canvas)"},
        {"drag 0 0 5 -5 3", Y + "'-5'"},
        {"drag 0 0 5 5 -3", FRAMES + "'-3'"},
        {"drag 0 0 5 5 1e19", FRAMES + "'1e19'"},
        {"drag 0 0 5 5 1.5", FRAMES + "'1.5'"},
        // expect steady frames.
        {"expect steady ball -1", FRAMES + "'-1'"},
        {"expect steady ball 1e19", FRAMES + "'1e19'"},
        {"expect steady ball", "expected a frame count (a whole number from 0 to 216000)"},
        // The clock, either way.
        {"clock -9.2e11", CLOCK + "'-9.2e11'"},
        {"clock inf", CLOCK + "'inf'"},
        {"clock nan", CLOCK + "'nan'"},
        {"clock", "expected seconds, like +3600 (from -315537897600 to 315537897600)"},
        // Everything else a line can get wrong.
        {"jump 3", "unknown command 'jump'"},
        {"frames 3 4", "expected the end of the line, found '4'"},
        {"up now", "expected the end of the line, found 'now'"},
        {"throw hoop twice", "expected the end of the line, found 'twice'"},
        {"wait_for A 5 s", "expected the end of the line, found 's'"},
        {"throw_until level 2 30 hoop more", "expected the end of the line, found 'more'"},
        {"click", "expected a UI path"},
        {"type", "expected the text to type"},
        {"expect", "expected a UI path"},
        {"expect A visible maybe", "expected true or false, found 'maybe'"},
        {"expect A color red", "expect takes 'text' or 'visible', found 'color'"},
        {"expect A", "expect takes 'text' or 'visible', found ''"},
        {"expect A text", "expected the expected text"},
        {"expect value", "expected a value name"},
        {"expect value coins", "expected the expected value"},
        {"wait_until screen", "expected a value name and the value to reach"},
        {"dump", "expected a file name"},
        {"screenshot   ", "expected a file name"},
        {"key", "expected a key name"},
        {"key ESCAPE",
         "expected a key (ESC, BACK, F11, F12, ALT+ENTER, PAUSE, SPACE, ENTER, UP, DOWN, LEFT, "
         "RIGHT, BACKSPACE, DELETE, HOME, END, TAB), found 'ESCAPE'"},
        {"key F12 F11", "expected the end of the line, found 'F11'"},
        {"focus", "expected on or off"},
        {"focus lost", "expected on or off, found 'lost'"},
    };
    // The whole reason is compared, so rewording a message in the parser means changing it here as
    // well.
    for (const auto& [line, message] : cases) {
        EXPECT_EQ(ErrorOf(line), message) << line;
    }
}

TEST(ScriptParserTest, TheFirstBadLineIsNamedAndTheCommandsBeforeItAreKept) {
    const ParsedScript script =
        ParseScript("# a comment\n\nframes 2\r\nclick A # why\n   \nseconds 1e300   # too long\nframes 3\n");
    ASSERT_TRUE(script.Error);
    EXPECT_EQ(script.Error->Line, 6);
    // The kept text has lost its trailing comment and the spaces before it, and an error message
    // quotes it in that form.
    EXPECT_EQ(script.Error->Text, "seconds 1e300");
    EXPECT_EQ(ScriptFailure("s.txt", script.Error->Line, script.Error->Text, script.Error->Reason),
              "s.txt:6: `seconds 1e300` failed: expected seconds (from 0 to 3600), found '1e300'");
    // Only the two good lines before the error are there; "frames 3" after it is not read into a
    // command.
    ASSERT_EQ(script.Commands.size(), 2U);
    EXPECT_EQ(script.Commands[0].Line, 3);
    // The line ended in "\r\n", and the carriage return is gone from the text.
    EXPECT_EQ(script.Commands[0].Text, "frames 2");
    EXPECT_EQ(script.Commands[1].Line, 4);
    EXPECT_EQ(script.Commands[1].Text, "click A");
}

// Strings holding a zero byte are built with an explicit length, since the constructor from a
// plain literal would stop at that byte. The first one is 13 bytes long, newline included.
TEST(ScriptParserTest, AnyBytesAreReadWithoutAnEngineAndNeverCrash) {
    // Control bytes are shown escaped, and a long word only by its start.
    EXPECT_EQ(ErrorOf(std::string("frames 1\0\x1b 2\n", 13)),
              "expected a frame count (a whole number from 0 to 216000), found '1\\x00\\x1b'");
    // A long word is cut to its first 40 bytes, here "jump" and 36 of the 1000 p's, followed by
    // its full size of 1004.
    EXPECT_EQ(ErrorOf("jump" + std::string(1000, 'p')),
              "unknown command 'jump" + std::string(36, 'p') + "... (1004 bytes)'");
    // The tab comes through as it is, while the bytes 1 and 0 are written out as \x01 and \x00.
    EXPECT_EQ(ScriptFailure("s.txt", 2, std::string("frames\t\x01\0", 9), "why"),
              "s.txt:2: `frames\t\\x01\\x00` failed: why");
    // A quoted line has more room than a quoted word: 200 bytes before it is cut.
    EXPECT_EQ(ScriptFailure("s.txt", 2, std::string(300, 'a'), "why"),
              "s.txt:2: `" + std::string(200, 'a') + "... (300 bytes)` failed: why");
    // The expected text runs to the end of its line but not past the newline, so "y 5" is read as
    // a command of its own.
    EXPECT_EQ(ErrorOf("expect A text x\ny 5"), "unknown command 'y'");
    // A script with nothing to do is valid: no error and no commands.
    EXPECT_FALSE(ParseScript("").Error);
    EXPECT_TRUE(ParseScript("").Commands.empty());
    EXPECT_FALSE(ParseScript("\n\n\n#").Error);
    // Bytes that are not UTF-8 end as an ordinary error.
    EXPECT_TRUE(ParseScript(std::string("\xff\xfe frames", 9)).Error);
    // Line numbers start again at 1 with every call, whatever was parsed before.
    EXPECT_EQ(Only("frames 1").Line, 1);
}

TEST(ScriptParserTest, EveryScenarioScriptReads) {
    // The scenarios are found from the source assets folder, whose parent also holds the tests
    // folder.
    const std::filesystem::path dir =
        std::filesystem::path(SWISHFALL_SOURCE_ASSETS).parent_path() / "tests" / "app" / "cli" / "scenarios";
    int scripts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        std::ifstream in(entry.path());
        // This reads from the stream itself, where the other tests pass a string.
        const ParsedScript script = ParseScript(in);
        EXPECT_FALSE(script.Error) << entry.path() << ":" << script.Error->Line << ": "
                                   << script.Error->Reason;
        // A file that could not be opened reads as an empty script, which is no error, so only
        // this check would notice it.
        EXPECT_FALSE(script.Commands.empty()) << entry.path();
        ++scripts;
    }
    // With no script found, the loop would check nothing and the test would still pass; a minimum
    // count prevents that.
    EXPECT_GE(scripts, 5);
}

/*
 * Checks the text format of a recorded session from both sides. One test fills a recording,
 * formats it piece by piece, parses the text and compares the result field by field. The others
 * feed hand-written texts to the reader and look at the message it gives back or at the few values
 * that matter. The hand-written bodies share one valid header, so the line number expected in a
 * message follows from the header's length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/ReplayFile.h"

using namespace Swishfall::App::Replay;
using namespace std::string_literals;

namespace {

const char* const FILE_NAME = "session.replay";

// A header every body below is appended to; it takes HEADER_LINES lines.
std::string Head() {
    // The header ends with the "events" line, which closes it. Cases that need another header line
    // cut off those last seven characters, "events" and its line break, add their line and put
    // "events" back.
    return "swishfall-replay 1\n"
           "game \"0.1.0\"\n"
           "data sha256:" +
           std::string(64, 'a') +
           "\n"
           "seed 7\n"
           "clock 2026-03-01T09:30:00\n"
           "skip-tutorial on\n"
           "skip-name-popup off\n"
           "language -\n"
           "ads card\n"
           "screen 540 960\n"
           "start-frame 0\n"
           "events\n";
}
// Must match the lines Head() produces: the first body line is then 13 and the second 14, and
// several expected messages spell those numbers out.
constexpr int HEADER_LINES = 12;

// A text that reads without error gives "(read)", so a bad file that is wrongly accepted fails the
// search for its message and shows why.
std::string ErrorOf(const std::string& text) {
    const ReadResult read = ReadRecording(text, FILE_NAME);
    return read.Value ? "(read)" : read.Error;
}

}  // namespace

// Everything a session can hold survives writing and reading, strings with quotes, line breaks, NUL bytes
// and UTF-8 included, and floats to the bit.
TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    Recording recording;
    Header& head = recording.Head;
    head.GameVersion = "1.2 \"beta\"";
    head.DataChecksum = std::string(64, 'f');
    // The largest seed that fits 32 bits; one more is refused in the table of bad files below.
    head.Seed = 4294967295U;
    head.ClockStart = *Platform::DateTime::ParseIso("2026-03-01T09:30:00");
    head.SkipTutorial = true;
    head.Language = "en";
    head.AdCard = true;
    head.ScreenWidth = 1080;
    head.ScreenHeight = 1920;
    head.StartFrame = 3;
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int
    // before the minus sign applies. The string is given its length of 14 because it holds a NUL
    // byte, where a plain literal would end: eight single bytes, then two characters of three
    // bytes each in UTF-8.
    head.Record = {
        {"coins", Platform::StoredKind::Int, -2147483647 - 1, 0.0F, ""},
        {"volume", Platform::StoredKind::Float, 0, 0.1F, ""},
        {"name \"x\"", Platform::StoredKind::String, 0, 0.0F, std::string("a\nb\\c\0d\t玩家", 14)}};
    // The content holds both a backslash followed by n and a real carriage return and line feed,
    // so escaping must keep the two apart.
    head.DataFiles = {{"cloud_remote_config.json", "{\"a\": \"\\n\"}\r\n"}};
    // Fields not set for a kind keep their defaults. The comparison below looks at the same fields
    // for all kinds, so a value leaking from one event into the next would show.
    const auto event = [](EventKind kind, std::int64_t frame) {
        Event e;
        e.Kind = kind;
        e.Frame = frame;
        return e;
    };
    // The frames start at 4 because an event must come after the start frame, 3 here. Later ones
    // may share a frame but not go back.
    Event down = event(EventKind::Down, 4);
    // A tiny value and one with many digits would both lose bits if written with a fixed, small
    // number of decimals.
    down.Position = {270.123456F, -0.0000001F};
    down.Finger = 2;
    Event text = event(EventKind::Text, 5);
    text.Text = "你好 \"there\"";
    Event key = event(EventKind::Key, 5);
    key.Key = Platform::KeyCode::BackTab;
    Event focus = event(EventKind::Focus, 6);
    Event clock = event(EventKind::Clock, 6);
    clock.Seconds = -86400.000000123;
    Event press = event(EventKind::Press, 7);
    press.Text = "WinScreen/Skip Button";
    Event screen = event(EventKind::Screen, 7);
    screen.Width = 720;
    screen.Height = 1280;
    Event seconds = event(EventKind::Seconds, 8);
    seconds.Seconds = 0.016683999999999999;
    Event wheel = event(EventKind::Wheel, 8);
    wheel.Wheel = -1.5F;
    wheel.Position = {1.0F, 2.0F};
    recording.Events = {down,
                        event(EventKind::Move, 4),
                        event(EventKind::Up, 5),
                        text,
                        key,
                        focus,
                        clock,
                        press,
                        screen,
                        seconds,
                        wheel};
    recording.Checks = {{60, 0, {{"screen", "ingame"}, {"ball", "1.00 -2.00"}}}};
    recording.End = {61, 0, {{"record", "ab"}}};

    // The pieces must be joined in file order: header, events, checkpoint, end. Frames may not go
    // back, and 8, 60 and 61 keep that rule; nothing may follow the end line. The flag passed to
    // FormatCheckpoint tells the closing record from an ordinary checkpoint.
    std::string text1 = FormatHeader(head);
    for (const Event& e : recording.Events) {
        text1 += FormatEvent(e);
    }
    text1 += FormatCheckpoint(recording.Checks[0], false) + FormatCheckpoint(recording.End, true);
    const ReadResult read = ReadRecording(text1, FILE_NAME);
    // Stops here on a refused text, since the value is dereferenced next, and prints the whole
    // text so the line named in the error can be found.
    ASSERT_TRUE(read.Value) << read.Error << "\n" << text1;
    const Recording& back = *read.Value;
    EXPECT_EQ(back.Head.GameVersion, head.GameVersion);
    EXPECT_EQ(back.Head.Seed, head.Seed);
    EXPECT_EQ(back.Head.ClockStart.Ticks, head.ClockStart.Ticks);
    EXPECT_EQ(back.Head.Language, "en");
    EXPECT_TRUE(back.Head.AdCard && back.Head.SkipTutorial && !back.Head.SkipNamePopup);
    EXPECT_EQ(back.Head.StartFrame, 3);
    ASSERT_EQ(back.Head.Record.size(), 3U);
    EXPECT_EQ(back.Head.Record[0].Int, head.Record[0].Int);
    // Compared with exact equality, not a tolerance: 0.1 has no exact binary form, so only a text
    // with enough digits brings back the same float.
    EXPECT_EQ(back.Head.Record[1].Float, head.Record[1].Float);
    EXPECT_EQ(back.Head.Record[2].Key, head.Record[2].Key);
    EXPECT_EQ(back.Head.Record[2].String, head.Record[2].String);
    EXPECT_EQ(back.Head.DataFiles, head.DataFiles);
    ASSERT_EQ(back.Events.size(), recording.Events.size());
    for (std::size_t i = 0; i < back.Events.size(); ++i) {
        const Event& a = recording.Events[i];
        const Event& b = back.Events[i];
        // Compared as ints so that a failure prints readable numbers; the index added to each
        // check tells which event differed.
        EXPECT_EQ(static_cast<int>(b.Kind), static_cast<int>(a.Kind)) << i;
        EXPECT_EQ(b.Frame, a.Frame) << i;
        EXPECT_EQ(b.Position.x, a.Position.x) << i;
        EXPECT_EQ(b.Position.y, a.Position.y) << i;
        EXPECT_EQ(b.Finger, a.Finger) << i;
        EXPECT_EQ(b.Text, a.Text) << i;
        EXPECT_EQ(b.Key, a.Key) << i;
        EXPECT_EQ(b.Seconds, a.Seconds) << i;
        EXPECT_EQ(b.Wheel, a.Wheel) << i;
        EXPECT_EQ(b.Width, a.Width) << i;
    }
    EXPECT_EQ(back.Checks[0].Fields, recording.Checks[0].Fields);
    EXPECT_EQ(back.End.Frame, 61);
    EXPECT_EQ(back.End.Fields, recording.End.Fields);
}

// A damaged, cut or hostile file is refused with its name, the line and what was found there.
TEST(ReplayFileTest, BadFilesNameTheLineAndTheValue) {
    // The prefix for a fault on the first body line, "session.replay:13: ".
    const std::string at = std::string(FILE_NAME) + ":" + std::to_string(HEADER_LINES + 1) + ": ";
    // Appended after a faulty line so that the recording is otherwise complete and the missing end
    // is not what gets reported. Its frame, 9, lies after the 5 most cases use.
    const std::string end = "9 end record \"x\"\n";
    // Error is a fragment to be found in the message, not the whole of it, so a case can pin the
    // place, the wording or just the value quoted.
    struct Case {
        const char* Name;
        std::string Text;
        std::string Error;
    };
    const std::vector<Case> cases = {
        {"empty", "", "session.replay is empty, not a replay"},
        {"garbage",
         "\x7f"
         "ELF\x01\x02 binary",
         "session.replay:1: not a replay: expected 'swishfall-replay VERSION' on the first line, got "
         "'\\x7fELF"},
        {"newer format", "swishfall-replay 2\n",
         "session.replay:1: written in format version 2 by a newer game"},
        {"far newer format", "swishfall-replay 99999999999999999999999\n", "by a newer game"},
        {"version not a number", "swishfall-replay one\n", "expected a format version"},
        {"header without a seed", "swishfall-replay 1\ngame \"x\"\nevents\n",
         "session.replay:3: the header has no '"},
        {"header line twice", Head().substr(0, Head().size() - 7) + "seed 8\nevents\n",
         "session.replay:12: a second 'seed' line"},
        {"cut inside the header", "swishfall-replay 1\ngame \"x\"\n",
         "the file ends inside its header, so the recording was cut short"},
        {"cut before the end", Head() + "5 up\n", "without its end line, so the recording was cut short"},
        {"cut inside a string", Head() + "5 text \"abc", at + "a string without its closing quote"},
        {"huge frame", Head() + "99999999999999999999 up\n" + end,
         at + "expected a frame number (a whole number from 0 to 2147483647), got '99999999999999999999'"},
        {"negative frame", Head() + "-1 up\n" + end, at + "expected a frame number"},
        {"frames going back", Head() + "5 up\n4 up\n" + end,
         "session.replay:14: expected a frame from 5 on (the lines go forward in time), got '4'"},
        {"event at the start frame", Head() + "0 up\n" + end,
         at + "expected an event after the start frame 0"},
        {"huge coordinate", Head() + "5 down 1e39 4 0\n" + end, at + "expected a pointer x"},
        {"nan coordinate", Head() + "5 move nan 4\n" + end, "got 'nan'"},
        {"infinite clock move", Head() + "5 clock inf\n" + end, at + "expected a clock move in seconds"},
        {"clock move past the calendar", Head() + "5 clock 1e15\n" + end, "got '1e15'"},
        {"negative frame time", Head() + "5 seconds -0.1\n" + end, at + "expected a frame's real time"},
        {"finger out of range", Head() + "5 down 1 2 64\n" + end, at + "expected a finger"},
        {"unknown key", Head() + "5 key HYPER\n" + end, at + "expected a key"},
        {"unknown event", Head() + "5 teleport 3\n" + end, at + "expected an event (down, move"},
        {"words after an event", Head() + "5 up now\n" + end, at + "expected nothing after up, got 'now'"},
        {"missing argument", Head() + "5 move 3\n" + end, at + "expected move X Y, got the end of the line"},
        {"bad escape", Head() + "5 text \"a\\qb\"\n" + end, at + "an unknown escape \\q"},
        {"raw control byte", Head() + "5 text \"a\x01\"\n" + end, at + "a control character inside a string"},
        {"NUL byte", Head() + "5 up\0\n"s + end, at + "a NUL byte in the line"},
        {"data file elsewhere",
         Head().substr(0, Head().size() - 7) + "datafile \"../../.bashrc\" \"x\"\nevents\n",
         "session.replay:12: expected the data file analytics_remote_config.json or "
         "cloud_remote_config.json, "
         "got '../../.bashrc'"},
        {"stored int too large",
         Head().substr(0, Head().size() - 7) + "stored int \"coins\" 2147483648\nevents\n",
         "expected a stored int (a whole number from -2147483648 to 2147483647), got '2147483648'"},
        {"stored key twice",
         Head().substr(0, Head().size() - 7) +
             "stored int \"coins\" 1\nstored string \"coins\" \"\"\nevents\n",
         "session.replay:13: the stored key 'coins' twice"},
        {"seed too large", "swishfall-replay 1\nseed 4294967296\n", "session.replay:2: expected a seed"},
        {"unknown header line", "swishfall-replay 1\nhostname \"x\"\n",
         "session.replay:2: expected a header line (game, data"},
        {"bad checksum", "swishfall-replay 1\ndata md5:abc\n", "expected the data's checksum as sha256:"},
        {"something after the end", Head() + end + "10 up\n",
         "session.replay:14: expected nothing after the end line"},
        {"event long after the end", Head() + "50 up\n" + "9 end\n",
         "session.replay:14: expected a frame from 50 on"},
        {"long value is cut", Head() + "5 key " + std::string(5000, 'K') + "\n" + end, "KKKK...'"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.Text);
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Name << ": " << error;
        // Bounds what a hostile file can put into a message. The key of 5000 letters would break
        // this limit if it were quoted whole.
        EXPECT_LT(error.size(), 600U) << c.Name;
    }
}

// An event may carry the frame right after the end's, though its line still stands before the end
// line. With the end at 9, frame 10 is read and frame 11 is refused, and the refusal falls on the
// end line, 14, because that is where the frames go back too far. The accepted text also holds a
// comment, a blank line and a line ending in carriage return and line feed, none of which may
// disturb the reading.
TEST(ReplayFileTest, EventsMayWaitForTheFrameAfterTheEndAndNoLater) {
    const ReadResult read = ReadRecording(
        Head() + "# a comment\n\n10 start \"MenuScreen/StartArea\"\r\n9 end screen \"menu\"\n", FILE_NAME);
    ASSERT_TRUE(read.Value) << read.Error;
    EXPECT_EQ(read.Value->End.Frame, 9);
    ASSERT_EQ(read.Value->Events.size(), 1U);
    // Also shows that the carriage return is not taken into the text.
    EXPECT_EQ(read.Value->Events[0].Text, "MenuScreen/StartArea");
    EXPECT_EQ(ErrorOf(Head() + "11 up\n9 end\n"),
              "session.replay:14: expected a frame from 11 on (the lines go forward in time), got '9'");
}

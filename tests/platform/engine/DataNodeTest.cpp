/*
 * Exercises reading JSON data into DataNode views and, above all, the wording of the errors.
 * ParseData takes text and a display name, LoadDataFile takes a path, and both report problems as
 * a DataError starting with the file name. ErrorOf turns such an error into a string, which the
 * tables of cases compare in full or by its beginning. The later tests cover input that could do
 * harm by its size, depth or kind: huge values, deep nesting, pipes, sockets and oversized files.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/engine/DataNode.h"

using namespace Platform;

namespace {

// Catches DataError alone, so an exception of another type escapes and fails the test. The text
// for success cannot match an expected message, so a call that wrongly succeeds fails its case.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataError& error) {
        return error.what();
    }
    return "(no error)";
}

// The tests depend on its oddities: attackChance is a string in the second level, big exceeds the
// 32-bit maximum of 2147483647, and note is null.
const char* LEVELS = R"({
  "levels": [
    {"playground": "yard", "bot": {"attackChance": 0.25, "ignorePlayer": false}},
    {"playground": "gym", "bot": {"attackChance": "high", "ignorePlayer": true}}
  ],
  "count": 2,
  "big": 3000000000,
  "ratio": 2.5,
  "note": null
})";

}  // namespace

TEST(DataNodeTest, ReadsTypedValuesAndKeepsDocumentOrder) {
    const DataNode root = ParseData(LEVELS, "levels.json");
    // Sorted keys would begin with "big", so this order can only come from the document.
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"levels", "count", "big", "ratio", "note"}));
    EXPECT_EQ(root.Int("count"), 2);
    EXPECT_FLOAT_EQ(root.Float("count"), 2.0F);  // an integer literal is also a number
    EXPECT_FLOAT_EQ(root.Float("ratio"), 2.5F);

    const std::vector<DataNode> levels = root.Array("levels");
    ASSERT_EQ(levels.size(), 2U);
    EXPECT_EQ(levels[1].String("playground"), "gym");
    EXPECT_TRUE(levels[1].Child("bot").Bool("ignorePlayer"));
    // Indices in paths count from zero, so the second level is levels[1].
    EXPECT_EQ(levels[1].Child("bot").Path(), "levels[1].bot");
    EXPECT_EQ(levels[1].Child("bot").Where(), "levels.json: levels[1].bot");

    EXPECT_FALSE(root.Has("missing"));
    EXPECT_FALSE(root.Child("count").Has("x"));  // Has on a non-object is just false
    EXPECT_EQ(root.OptionalInt("missing"), std::nullopt);
    EXPECT_EQ(root.OptionalString("note"), std::nullopt);  // null counts as absent
    EXPECT_EQ(root.OptionalInt("count"), 2);
}

TEST(DataNodeTest, ViewsOutliveTheNodeTheyCameFrom) {
    // The root is a temporary that dies at the end of this statement, so the elements have to keep
    // the parsed document alive themselves.
    std::vector<DataNode> levels = ParseData(LEVELS, "levels.json").Array("levels");
    EXPECT_EQ(levels[0].String("playground"), "yard");
}

TEST(DataNodeTest, ErrorsNameTheFileAndTheField) {
    const DataNode root = ParseData(LEVELS, "levels.json");
    // Taken from the second level, so messages must carry a path with an array index and not just
    // a field name.
    const DataNode bot = root.Array("levels")[1].Child("bot");
    struct Case {
        const char* Name;
        std::function<void()> Action;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"wrong type", [&] { bot.Float("attackChance"); },
         "levels.json: levels[1].bot.attackChance: expected a number, found a string"},
        {"missing field", [&] { bot.Float("throwDelay"); },
         "levels.json: levels[1].bot.throwDelay: missing field"},
        {"float for int", [&] { root.Int("ratio"); }, "levels.json: ratio: expected an integer, found 2.5"},
        {"int beyond 32 bits", [&] { root.Int("big"); }, "levels.json: big: 3000000000 is out of range"},
        {"int below range", [&] { root.Int("count", 3, 10); },
         "levels.json: count: 2 is out of range [3, 10]"},
        {"float above range", [&] { root.Float("ratio", 0.01F, 1.0F); },
         "levels.json: ratio: 2.5 is out of range [0.01, 1]"},
        {"not an object", [&] { root.Child("count").Int("x"); },
         "levels.json: count: expected an object, found an integer"},
        {"not an array", [&] { root.Array("count"); },
         "levels.json: count: expected an array, found an integer"},
        {"optional of wrong kind", [&] { root.OptionalBool("count"); },
         "levels.json: count: expected a boolean, found an integer"},
        {"unknown field", [&] { bot.ExpectOnlyKeys({"attackChance"}); },
         "levels.json: levels[1].bot.ignorePlayer: unknown field"},
        {"explicit failure", [&] { root.Array("levels")[0].FailField("playground", "unknown playground"); },
         "levels.json: levels[0].playground: unknown playground"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.Action);
        // rfind from position 0 matches only at the start, so a message may continue after the
        // expected text.
        EXPECT_EQ(error.rfind(c.Expected, 0), 0U) << c.Name << ": got \"" << error << "\"";
    }
}

TEST(DataNodeTest, RejectsMalformedTextWithItsPosition) {
    struct Case {
        const char* Text;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"{\n  \"a\": 1,\n  \"b\": tru, \"c\": 2\n}",
         "offers.json: malformed JSON: parse error at line 3, column 11"},
        {"", "offers.json: malformed JSON: parse error at line 1, column 1"},
        {"{\"a\": 1} trailing", "offers.json: malformed JSON"},
        {"{\"a\": 1, /* comment */ \"b\": 2}", "offers.json: malformed JSON"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf([&] { ParseData(c.Text, "offers.json"); });
        EXPECT_EQ(error.rfind(c.Expected, 0), 0U) << "for " << c.Text << ": got \"" << error << "\"";
        // The JSON library's own exception tag must not reach the reader of the message.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

TEST(DataNodeTest, RejectsDuplicateKeysWithTheirPath) {
    struct Case {
        const char* Text;
        std::string Expected;
    };
    // A repeated key is refused even when both values are equal, as in the last case. The path
    // names the member inside its own object, at whatever depth.
    const std::vector<Case> cases = {
        {R"({"a": 1, "a": 2})", "skins.json: a: duplicate key \"a\""},
        {R"({"balls": [{"id": "x"}, {"id": "y", "colour": "#fff", "id": "z"}]})",
         "skins.json: balls[1].id: duplicate key \"id\""},
        {R"({"a": {"b": {"c": 1, "c": 1}}})", "skins.json: a.b.c: duplicate key \"c\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { ParseData(c.Text, "skins.json"); }), c.Expected);
    }
    // The same key in sibling objects is not a duplicate.
    EXPECT_NO_THROW(ParseData(R"([{"id": 1}, {"id": 2}])", "skins.json"));
}

TEST(DataNodeTest, RefusesNestingBeyondWhatDataNeeds) {
    // The brackets balance, so depth is the only thing wrong. A parser that recursed once per
    // level could exhaust the stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_NE(ErrorOf([&] { ParseData(deep, "deep.json"); }).find("deep.json: nesting deeper than"),
              std::string::npos);
}

TEST(DataNodeTest, LoadsFilesAndNamesTheMissingOne) {
    const auto dir = std::filesystem::temp_directory_path() / "swishfall_datanode_test";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "config.json") << R"({"speed": 9.5})"; }
    // The stream above was a temporary, so the file is flushed and closed before this read.
    EXPECT_FLOAT_EQ(LoadDataFile(dir / "config.json").Float("speed"), 9.5F);
    // With no display name given, the file is known by its last path component, not by the whole
    // path.
    EXPECT_EQ(LoadDataFile(dir / "config.json").File(), "config.json");
    EXPECT_EQ(ErrorOf([&] { LoadDataFile(dir / "absent.json"); }).rfind("absent.json: file not found", 0),
              0U);
    std::filesystem::remove_all(dir);
}

TEST(DataNodeTest, ANulByteIsAnErrorNamingItsPositionWhateverFollows) {
    using namespace std::string_literals;
    struct Case {
        const char* Name;
        // A std::string and not a char pointer: the s suffix on the literals keeps the length,
        // where a pointer would end at the first NUL.
        std::string Text;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"after a whole document", "{\"a\":1}\0garbage"s,
         "a.json: malformed JSON: a NUL byte at line 1, column 8 (offset 7)"},
        {"after a document and a newline", "{\"a\":1}\n\0"s,
         "a.json: malformed JSON: a NUL byte at line 2, column 1 (offset 8)"},
        {"first", "\0{}"s, "a.json: malformed JSON: a NUL byte at line 1, column 1 (offset 0)"},
        {"inside a string", "{\n  \"a\": \"x\0y\"\n}"s,
         "a.json: malformed JSON: a NUL byte at line 2, column 10 (offset 11)"},
        {"between members", "{\"a\": 1,\0 \"b\": 2}"s,
         "a.json: malformed JSON: a NUL byte at line 1, column 9 (offset 8)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { ParseData(c.Text, "a.json"); }), c.Expected) << c.Name;
    }
    // The text's own length counts, not its first NUL: a view of part of a buffer parses just that part.
    const std::string buffer = "{\"a\": 1}{\"b\": 2}";
    // The first 8 bytes are exactly the first object. Reading on to the buffer's end would meet
    // the second one and fail as malformed.
    EXPECT_EQ(ParseData(std::string_view(buffer).substr(0, 8), "a.json").Int("a"), 1);
}

TEST(DataNodeTest, ValuesAndNamesFromTheFileAreQuotedOnlyByAShortPrefix) {
    const std::string huge(1 << 20, 'v');
    struct Case {
        const char* Name;
        std::string Text;
        std::string Expected;
    };
    // The byte count in the message is the full length of the value, not of the part shown. In the
    // accent case the limit falls between the two bytes of the letter, so the cut moves back by
    // one, and the total is the prefix length - 1 + 2 + 2, which is the prefix length + 3.
    const std::vector<Case> cases = {
        {"short", "orange", "\"orange\""},
        {"exactly the prefix", std::string(QUOTE_PREFIX_BYTES, 'a'),
         "\"" + std::string(QUOTE_PREFIX_BYTES, 'a') + "\""},
        {"one byte more", std::string(QUOTE_PREFIX_BYTES + 1, 'a'),
         "\"" + std::string(QUOTE_PREFIX_BYTES, 'a') + "...\" (" + std::to_string(QUOTE_PREFIX_BYTES + 1) +
             " bytes)"},
        {"a megabyte", huge, "\"" + std::string(QUOTE_PREFIX_BYTES, 'v') + "...\" (1048576 bytes)"},
        {"control characters stay on one line", "a\nb\t\"c\"\x01", "\"a\\nb\\t\\\"c\\\"\\u0001\""},
        // The cut does not split the two bytes of an e with an acute accent.
        {"cut at a character boundary", std::string(QUOTE_PREFIX_BYTES - 1, 'a') + "\xC3\xA9" + "zz",
         "\"" + std::string(QUOTE_PREFIX_BYTES - 1, 'a') + "...\" (" +
             std::to_string(QUOTE_PREFIX_BYTES + 3) + " bytes)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteValue(c.Text), c.Expected) << c.Name;
    }
    // An ordinary name stays bare in a path. One that is too long or holds a line break is quoted
    // the way a value is.
    EXPECT_EQ(PathName("attackChance"), "attackChance");
    EXPECT_EQ(PathName(huge), QuoteValue(huge));
    EXPECT_EQ(PathName("two\nlines"), "\"two\\nlines\"");

    // Through the parser and the getters: no error line grows with the value.
    const std::vector<std::pair<const char*, std::string>> documents = {
        {"unknown member name", "{\"" + huge + "\": 1}"},
        {"duplicate member name", "{\"" + huge + "\": 1, \"" + huge + "\": 2}"},
        {"unterminated string", "{\"a\": \"" + huge},
        {"bad literal", "{\"a\": " + std::string(1 << 20, 't') + "}"},
        {"a megabyte of digits", "{\"a\": " + std::string(1 << 20, '1') + "}"},
        {"nested under a long name", "{\"" + huge + "\": {\"b\": 1, \"b\": 2}}"},
    };
    for (const auto& document : documents) {
        const std::string& text = document.second;
        // The first document is valid JSON, so its long name is only rejected by ExpectOnlyKeys.
        // The others have to fail while parsing.
        const std::string error = ErrorOf([&text] { ParseData(text, "big.json").ExpectOnlyKeys({"a"}); });
        EXPECT_EQ(error.rfind("big.json: ", 0), 0U) << document.first << ": " << error.substr(0, 200);
        // The bound covers the whole message, although the inputs are a megabyte or more. The
        // output of a failing check is cut short too.
        EXPECT_LT(error.size(), 400U) << document.first << ": " << error.substr(0, 400);
    }
}

TEST(DataNodeTest, WhatIsNotADataFileIsNamedAsWhatItIs) {
    PlatformTests::TempDirectory dir;
    PlatformTests::WriteBytes(dir / "good.json", R"({"speed": 9.5})");
    std::filesystem::create_directory(dir / "folder.json");
    // Opening a fifo for reading normally waits for a writer, and there is none here, so the
    // loader has to recognise the kind of file without such an open or the test would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    // The target is never created, which makes this link a dangling one.
    std::filesystem::create_symlink(dir / "nowhere.json", dir / "dangling.json");
    std::filesystem::create_symlink(dir / "good.json", dir / "link.json");
    // A listening socket file.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir / "socket.json").string();
    // The address holds the path in a small fixed array. Being strictly shorter leaves room for
    // the closing zero that the initialisation above put there.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding is what creates the socket file in the directory.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    struct Case {
        const char* File;
        std::string Expected;  // the message starts with this; empty: the file loads
    };
    const std::vector<Case> cases = {
        {"good.json", ""},
        {"link.json", ""},
        {"absent.json", "data/absent.json: file not found (looked for "},
        {"dangling.json", "data/dangling.json: file not found (looked for "},
        {"folder.json", "data/folder.json: is a directory, not a data file"},
        {"pipe.json", "data/pipe.json: is a fifo, not a data file"},
        {"socket.json", "data/socket.json: is a socket, not a data file"},
    };
    for (const Case& c : cases) {
        // The second argument is the name shown in messages, so they begin with data/ although the
        // files are in a temporary directory.
        const std::string error = ErrorOf([&] { LoadDataFile(dir / c.File, std::string("data/") + c.File); });
        // An empty text is a prefix of everything, so the comparison below would accept an error
        // here; the success text is checked instead.
        if (c.Expected.empty()) {
            EXPECT_EQ(error, "(no error)") << c.File;
        } else {
            EXPECT_EQ(error.rfind(c.Expected, 0), 0U) << c.File << ": got \"" << error << "\"";
        }
    }
    EXPECT_NE(ErrorOf([&] { LoadDataFile(dir / "dangling.json"); }).find("a symbolic link to nothing"),
              std::string::npos);
    // The path is fixed here, so the whole message can be compared, including the real location in
    // brackets.
    EXPECT_EQ(ErrorOf([] { LoadDataFile("/dev/null", "data/null.json"); }),
              "data/null.json: is a device, not a data file (/dev/null)");
    ::close(sock);
}

TEST(DataNodeTest, DataFilesOverTheSizeLimitAreRefusedUnread) {
    PlatformTests::TempDirectory dir;
    // A string document of exactly the limit, one a byte longer, and a sparse file of 112 MB.
    const std::string atLimit = "\"" + std::string(MAX_DATA_FILE_BYTES - 2, 'a') + "\"";
    PlatformTests::WriteBytes(dir / "at.json", atLimit);
    // A trailing space is valid JSON, so size is the only reason to refuse this file.
    PlatformTests::WriteBytes(dir / "over.json", atLimit + " ");
    { std::ofstream(dir / "huge.json"); }
    // Growing the file this way writes no data. 112 * 1024 * 1024 gives the 117440512 bytes named
    // in the error below.
    std::filesystem::resize_file(dir / "huge.json", std::uintmax_t{112} * 1024U * 1024U);

    // The limit is inclusive: a file of exactly that size still loads.
    EXPECT_EQ(LoadDataFile(dir / "at.json").AsString().size(), MAX_DATA_FILE_BYTES - 2);
    EXPECT_EQ(ErrorOf([&] { LoadDataFile(dir / "over.json"); }),
              "over.json: " + std::to_string(MAX_DATA_FILE_BYTES + 1) + " bytes, larger than the limit of " +
                  std::to_string(MAX_DATA_FILE_BYTES) + " bytes");
    // The limit is spelled out as a number, so changing MAX_DATA_FILE_BYTES means changing this
    // text as well.
    EXPECT_EQ(ErrorOf([&] { LoadDataFile(dir / "huge.json"); }),
              "huge.json: 117440512 bytes, larger than the limit of 4194304 bytes");

    // A smaller limit of the caller's, at and over it.
    PlatformTests::WriteBytes(dir / "list.txt", std::string(100, 'x'));
    EXPECT_EQ(ReadDataFileText(dir / "list.txt", "sdk/list.txt", 100).size(), 100U);
    // One byte over the caller's limit is refused, with the text SizeProblem builds.
    EXPECT_EQ(ErrorOf([&] { ReadDataFileText(dir / "list.txt", "sdk/list.txt", 99); }),
              SizeProblem("sdk/list.txt", 100, 99));
    // Pins the wording itself, since the check above would follow any change made in SizeProblem.
    EXPECT_EQ(SizeProblem("sdk/list.txt", 100, 99),
              "sdk/list.txt: 100 bytes, larger than the limit of 99 bytes");
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DataNode.h"

using namespace Platform;

namespace {

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataError& error) {
        return error.what();
    }
    return "(no error)";
}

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
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"levels", "count", "big", "ratio", "note"}));
    EXPECT_EQ(root.Int("count"), 2);
    EXPECT_FLOAT_EQ(root.Float("count"), 2.0F);  // an integer literal is also a number
    EXPECT_FLOAT_EQ(root.Float("ratio"), 2.5F);

    const std::vector<DataNode> levels = root.Array("levels");
    ASSERT_EQ(levels.size(), 2U);
    EXPECT_EQ(levels[1].String("playground"), "gym");
    EXPECT_TRUE(levels[1].Child("bot").Bool("ignorePlayer"));
    EXPECT_EQ(levels[1].Child("bot").Path(), "levels[1].bot");
    EXPECT_EQ(levels[1].Child("bot").Where(), "levels.json: levels[1].bot");

    EXPECT_FALSE(root.Has("missing"));
    EXPECT_FALSE(root.Child("count").Has("x"));  // Has on a non-object is just false
    EXPECT_EQ(root.OptionalInt("missing"), std::nullopt);
    EXPECT_EQ(root.OptionalString("note"), std::nullopt);  // null counts as absent
    EXPECT_EQ(root.OptionalInt("count"), 2);
}

TEST(DataNodeTest, ViewsOutliveTheNodeTheyCameFrom) {
    std::vector<DataNode> levels = ParseData(LEVELS, "levels.json").Array("levels");
    EXPECT_EQ(levels[0].String("playground"), "yard");
}

TEST(DataNodeTest, ErrorsNameTheFileAndTheField) {
    const DataNode root = ParseData(LEVELS, "levels.json");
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
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

TEST(DataNodeTest, RejectsDuplicateKeysWithTheirPath) {
    struct Case {
        const char* Text;
        std::string Expected;
    };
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
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_NE(ErrorOf([&] { ParseData(deep, "deep.json"); }).find("deep.json: nesting deeper than"),
              std::string::npos);
}

TEST(DataNodeTest, LoadsFilesAndNamesTheMissingOne) {
    const auto dir = std::filesystem::temp_directory_path() / "swishfall_datanode_test";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "config.json") << R"({"speed": 9.5})"; }
    EXPECT_FLOAT_EQ(LoadDataFile(dir / "config.json").Float("speed"), 9.5F);
    EXPECT_EQ(LoadDataFile(dir / "config.json").File(), "config.json");
    EXPECT_EQ(ErrorOf([&] { LoadDataFile(dir / "absent.json"); }).rfind("absent.json: file not found", 0),
              0U);
    std::filesystem::remove_all(dir);
}

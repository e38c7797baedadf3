/*
 * Checks the table that turns original Chinese texts into English: how entries are loaded or
 * refused, how placeholders are filled and which text a lookup shows. Tables are built from JSON
 * in memory or from files in a temporary folder, and a faulty entry must end in a DataError that
 * names its file. The active table is set through a free function and would stay set after a test,
 * so the test that needs one sets it through a scoped object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/text/StringTable.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/TempDirectory.h"

using namespace Swishfall::Meta::Text;

namespace {

// The error Add throws for `json` given after `earlier` (both named as files), or "" when both load.
std::string AddError(const std::string& json, const std::string& earlier = "{}") {
    StringTable table;
    try {
        table.Add(Platform::ParseData(earlier, "strings/en/a.json"));
        table.Add(Platform::ParseData(json, "strings/en/b.json"));
    } catch (const Platform::DataError& e) {
        // A fault in `earlier` is caught here too; the file name in the message tells the two
        // apart.
        return e.what();
    }
    return {};
}

// Shows a table's texts for one test and puts Chinese back after it, whatever the test did.
class ActiveEnglish {
public:
    // Declare the guard after its table: it is then destroyed first, while the table is still
    // alive.
    explicit ActiveEnglish(const StringTable& table) { SetActiveTable(Language::English, &table); }
    ~ActiveEnglish() { SetActiveTable(Language::Chinese, nullptr); }
    // A copy would put Chinese back a second time, at its own destruction.
    ActiveEnglish(const ActiveEnglish&) = delete;
    ActiveEnglish& operator=(const ActiveEnglish&) = delete;
};

}  // namespace

// A text may be given twice as long as the English agrees: "Skip" and "Skip" load, while "Pass"
// after "Skip" is refused with a pointer back to a.json. Placeholders must be the same set on both
// sides, but their order is free.
TEST(StringTableTest, RefusesAFaultyEntryNamingItsFileAndKey) {
    const struct {
        const char* name;
        std::string json;
        std::string earlier;
        std::string error;  // a part of the message; empty: the file loads
    } cases[] = {
        {"a plain entry", R"({"商店": "Shop"})", "{}", ""},
        {"the same English in two files", R"({"跳过": "Skip"})", R"({"跳过": "Skip"})", ""},
        {"placeholders in another order", R"({"{0} 对 {1}": "{1} against {0}"})", "{}", ""},
        {"a number", R"({"商店": 3})", "{}", "strings/en/b.json"},
        {"null", R"({"商店": null})", "{}", "商店"},
        {"an empty translation", R"({"商店": ""})", "{}", "the translation is empty"},
        {"an empty original", R"({"": "Shop"})", "{}", "the original text is empty"},
        {"not an object", R"(["商店", "Shop"])", "{}", "strings/en/b.json"},
        {"another English elsewhere", R"({"跳过": "Pass"})", R"({"跳过": "Skip"})",
         "is already translated differently at strings/en/a.json"},
        {"a placeholder lost", R"({"关卡 {0}": "Level"})", "{}",
         "the translation has the placeholders none, the original {0}"},
        {"a placeholder made up", R"({"关卡": "Level {1}"})", "{}", "placeholders {1}, the original none"},
        {"a mission's value lost", R"({"赢得 $value 局": "Win duels"})", "{}",
         "lacks the original's \"$value\""},
        {"a mission's value made up", R"({"赢得": "Win $value"})", "{}",
         "has a \"$value\" the original has not"},
        {"malformed JSON", R"({"商店": "Shop",})", "{}", "strings/en/b.json"},
    };
    for (const auto& c : cases) {
        const std::string error = AddError(c.json, c.earlier);
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.name;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            // Checked on its own, because expected parts such as "the translation is empty" hold
            // no file name.
            EXPECT_NE(error.find("strings/en/"), std::string::npos) << c.name << ": " << error;
        }
    }
}

// A number in braces is the index of an argument, so with "7" and "x" the pattern "{1}{0}{1}"
// gives "x7x". Braces without a number, or never closed, stay as written.
TEST(StringTableTest, FormatFillsNumberedPlaceholdersAndLeavesTheRest) {
    const std::vector<std::string> two = {"7", "x"};
    const struct {
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"关卡 {0}", "关卡 7"},
        {"{1}{0}{1}", "x7x"},
        {"{2} stays", "{2} stays"},  // no argument: shown as written rather than dropped
        {"{a} {} {0", "{a} {} {0"},
        {"", ""},
        {"{0}", "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.pattern, two), c.shown) << c.pattern;
    }
    // Sorted and without repeats, so two texts that use the same placeholders in different orders
    // give equal lists.
    EXPECT_EQ(Placeholders("{1} {0} {1} {x}"), (std::vector<int>{0, 1}));
}

TEST(StringTableTest, TrShowsTheOriginalUntilATableIsActiveAndForTextsItLacks) {
    StringTable table;
    table.Add(Platform::ParseData(R"({"商店": "Shop", "关卡 {0}": "Level {0}", "{0} 对 {1}": "{1} vs {0}"})",
                                  "strings/en/menu.json"));
    // With no table active the key itself is shown, and its arguments are still filled in. An
    // English table left active by an earlier test would break this.
    EXPECT_EQ(Tr("商店"), "商店");
    EXPECT_EQ(Tr("关卡 {0}", 12), "关卡 12");
    {
        int changes = 0;
        // Subscribed before the table is set, to see that first change. `changes` and this
        // subscription are declared before `english`, so a notification from the guard's reset
        // still finds the counter alive.
        const auto counted = LanguageChanged().SubscribeScoped([&] { ++changes; });
        const ActiveEnglish english(table);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(ActiveLanguage(), Language::English);
        EXPECT_EQ(Tr("商店"), "Shop");
        EXPECT_EQ(Tr("关卡 {0}", 12), "Level 12");
        // "A" is argument 0 and "B" argument 1; the translation puts {1} first, so B leads.
        EXPECT_EQ(Tr("{0} 对 {1}", "A", std::string("B")), "B vs A");
        EXPECT_EQ(Tr("没有翻译"), "没有翻译");
        SetActiveTable(Language::English, &table);
        EXPECT_EQ(changes, 1) << "setting what is already active changes nothing";
    }
    EXPECT_EQ(Tr("商店"), "商店");
    EXPECT_EQ(ActiveLanguage(), Language::Chinese);
}

TEST(StringTableTest, AFolderLoadsItsJsonFilesAndNamesTheFileAtFault) {
    PlatformTests::TempDirectory dir;
    // Would fail the load if it were parsed, so a successful load shows that it is skipped.
    PlatformTests::WriteBytes(dir / "README.md", "not JSON");
    PlatformTests::WriteBytes(dir / "menu.json", R"({"商店": "Shop", "跳过": "Skip"})");
    // Written after menu.json but sorted before it, which tells name order from creation order.
    PlatformTests::WriteBytes(dir / "endgame.json", R"({"跳过": "Skip"})");
    const StringTable table = StringTable::LoadFolder(dir.Path(), "strings/en");
    // Three entries in two files make two, since both files give one text the same English.
    EXPECT_EQ(table.Size(), 2U);
    ASSERT_NE(table.Find("商店"), nullptr);
    EXPECT_EQ(*table.Find("商店"), "Shop");
    // rfind from position 0 tests for a prefix, so `Where` may go on after the file name.
    EXPECT_EQ(table.Entries().at("跳过").Where.rfind("strings/en/endgame.json", 0), 0U)
        << "files load in name order, so the first to give a text is the same on every machine";

    PlatformTests::WriteBytes(dir / "offers.json", R"({"跳过": "Pass"})");
    try {
        StringTable::LoadFolder(dir.Path(), "strings/en");
        FAIL() << "two translations of one text";
    } catch (const Platform::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("strings/en/offers.json"), std::string::npos) << e.what();
    }
    EXPECT_THROW(StringTable::LoadFolder(dir / "missing", "strings/en"), Platform::DataError);
}

// Codes match exactly: "EN" and the empty string give no language instead of falling back to one.
TEST(StringTableTest, LanguageCodesAreThoseTheRecordStores) {
    EXPECT_EQ(ParseLanguage("zh"), Language::Chinese);
    EXPECT_EQ(ParseLanguage("en"), Language::English);
    EXPECT_EQ(ParseLanguage("EN"), std::nullopt);
    EXPECT_EQ(ParseLanguage(""), std::nullopt);
    EXPECT_STREQ(LanguageCode(Language::English), "en");
    EXPECT_STREQ(LanguageCode(Language::Chinese), "zh");
}

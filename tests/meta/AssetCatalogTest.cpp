/*
 * Loads the shipped data files and checks that the catalogue built from them is complete and
 * consistent, then damages private copies and compares the report of the asset check with the
 * expected one. Each damaged case gets a fresh temporary directory, so the shipped files are never
 * written and one case cannot affect the next. The check is judged by its exit code and by the
 * start of its text, which ties these tests to the wording of the messages and to the order of
 * entries in the shipped files. The last test changes the process environment that the others
 * read, and therefore puts it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "meta/assets/AssetCatalog.h"
#include "platform/engine/MemoryKeyValueStore.h"

using namespace Swishfall;
namespace fs = std::filesystem;

namespace {

// A variable that is set wins even if its value is empty; only an unset one leads to the default
// directory.
fs::path ShippedAssets() {
    const char* dir = std::getenv("SWISHFALL_ASSETS");
    return dir != nullptr ? fs::path(dir) : Meta::DefaultAssetsDirectory();
}

// A file that cannot be opened gives an empty string rather than an error. In Replace this shows
// up as a search text that is not found.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the check
// that runs next sees the whole text. Existing content is truncated.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of the shipped assets in a directory of its own, to break.
class AssetCopy {
public:
    AssetCopy() {
        // The directory name joins the test's name, the process id and this object's address, so
        // test processes running side by side and copies alive at the same time do not collide.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               ("swishfall_assets_" + std::string(test->name()) + "_" + std::to_string(::getpid()) + "_" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // An address or a process id can come round again, so leftovers under the same name are
        // removed first; copy_file would fail on a file that already exists.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        for (const auto& entry : fs::directory_iterator(ShippedAssets())) {
            // Only regular files at the top level are copied; subdirectories are left out.
            if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), _dir / entry.path().filename());
            }
        }
    }
    ~AssetCopy() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the whole test run.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    // Each object owns its directory. With two owners, the first one destroyed would delete the
    // files under the other.
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    const fs::path& Dir() const { return _dir; }

    // Replaces the first occurrence; false when the text is not there (a broken test case).
    bool Replace(const std::string& file, const std::string& find, const std::string& replacement) const {
        std::string text = ReadText(_dir / file);
        const auto at = text.find(find);
        if (at == std::string::npos) {
            return false;
        }
        text.replace(at, find.size(), replacement);
        WriteText(_dir / file, text);
        return true;
    }

private:
    fs::path _dir;
};

// Returns what the check printed and hands its exit code back through the parameter, so a test can
// compare both.
std::string CheckOutput(const fs::path& dir, int& code) {
    std::ostringstream out;
    code = Meta::CheckAssets(dir, out);
    return out.str();
}

}  // namespace

TEST(AssetCatalogTest, ShippedAssetsLoadAndMeetTheGamesNeeds) {
    // The store and the generator are declared before the catalogue and so are destroyed after it,
    // which keeps any reference it holds to them valid.
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random;
    const auto catalog = Meta::AssetCatalog::Load(ShippedAssets(), store, random);
    EXPECT_EQ(store.Count(), 0U) << "loading writes nothing";

    const Services::GameConfig& config = catalog->GameConfig();
    // The counts here and below are lower bounds, so adding levels, names or skins does not break
    // the test, while losing some does.
    EXPECT_GE(config.Levels().size(), 12U);
    EXPECT_GE(config.EnemyNamesList().size(), 20U);
    for (const Core::Offers::OfferType type : Core::Offers::ALL_OFFER_TYPES) {
        EXPECT_NE(config.FindOfferConfig(type), nullptr) << Core::Offers::ToString(type);
    }
    std::set<std::string> playgrounds;
    for (const auto& level : config.Levels()) {
        playgrounds.insert(level.PlaygroundName());
    }
    // This comparison is exact, unlike the counts: a new playground or a misspelt name in a level
    // fails here until the set is updated.
    EXPECT_EQ(playgrounds, (std::set<std::string>{"yard", "gym", "rooftop", "beach"}));

    const auto& skins = catalog->SkinsConfig();
    EXPECT_GE(skins.BallSkins().size(), 6U);
    EXPECT_GE(skins.UnitSkins().size(), 6U);
    EXPECT_GE(skins.HatSkins().size(), 5U);
    EXPECT_GE(skins.Avatars().size(), 8U);
    EXPECT_GE(skins.Frames().size(), 8U);
    const auto noHat = std::find_if(skins.HatSkins().begin(), skins.HatSkins().end(),
                                    [](const auto& hat) { return !hat.Prefab().has_value(); });
    EXPECT_NE(noHat, skins.HatSkins().end()) << "one hat skin is no hat";

    // A new player wears default-owned skins, starts at level 1 and sees the tutorial.
    Services::Storage& storage = catalog->Storage();
    EXPECT_TRUE(skins.FindUnitSkin(storage.UnitSkinId.Value())->IsPurchased());
    EXPECT_TRUE(skins.FindBallSkin(storage.BallSkinId.Value())->IsPurchased());
    EXPECT_TRUE(skins.FindHatSkin(storage.HatSkinId.Value())->IsPurchased());
    EXPECT_TRUE(skins.FindAvatar(storage.AvatarSkinId.Value())->IsPurchased());
    EXPECT_TRUE(skins.FindFrame(storage.FrameSkinId.Value())->IsPurchased());
    // The stored index counts from zero, so level 1 is index 0.
    EXPECT_EQ(storage.LevelIndex.Value(), 0);
    EXPECT_TRUE(storage.ShowTutorial.Value());
    EXPECT_EQ(storage.GhostOfferEndTime.Value(), Platform::DateTime::MinValue());

    // Every counter is measured by some mission, and each mission offers 2 to 4 targets.
    auto& missions = catalog->MissionsList().AllMissions();
    EXPECT_GE(missions.size(), 9U);
    // Holds the addresses of the measured variables, so counters are told apart by identity and
    // not by their current values. Two missions on the same counter add one entry.
    std::set<const void*> measured;
    for (const auto& mission : missions) {
        measured.insert(&mission.CurrentValueVariable());
        EXPECT_GE(mission.TargetValueVariants().size(), 2U) << mission.Key();
        EXPECT_LE(mission.TargetValueVariants().size(), 4U) << mission.Key();
        // The target must appear as a number in the finished description: for a target of 5 the
        // text has to contain "5", which shows that the "$value" placeholder was filled in.
        EXPECT_NE(mission.GetDescription().find(std::to_string(mission.GetTargetValue())), std::string::npos)
            << mission.Key();
    }
    // Equal sizes mean that no counter is left without a mission, since missions sharing a counter
    // do not raise the number.
    EXPECT_EQ(measured.size(), Services::MissionsStatsStorage::Fields().size());

    // All store keys are distinct: variables, skin ownership and mission state.
    std::set<std::string> keys;
    // The set drops repeated keys while this counts every variable, so a clash shows as a smaller
    // set: keys a, b, a give 2 against 3.
    std::size_t expected = 0;
    for (const auto* variable : storage.Variables()) {
        keys.insert(variable->Key());
        ++expected;
    }
    EXPECT_EQ(keys.size(), expected);
}

TEST(AssetCatalogTest, CheckPassesOnTheShippedAssets) {
    int code = -1;
    const std::string out = CheckOutput(ShippedAssets(), code);
    EXPECT_EQ(code, 0) << out;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix and leaves the rest of the summary free to change.
    EXPECT_EQ(out.rfind("assets OK: ", 0), 0U) << out;
}

TEST(AssetCatalogTest, EachBrokenCopyFailsWithOneMessageNamingTheFileAndTheField) {
    // One edit to one shipped file and the message it must cause. The edit should break a single
    // rule, because only the first message is compared and just one line is allowed.
    struct Case {
        const char* Problem;
        std::string File;
        std::string Find;
        std::string Replacement;
        std::string Expected;  // the message starts with this
    };
    // The search texts must match the shipped files byte for byte, spacing included, and the first
    // match is the one edited. The indices in the messages count from zero and follow the shipped
    // order: the first "attackChance" of 0.8 is in levels[15], so inserting a level before it, or
    // giving an earlier one 0.8, means updating that case. Store keys may be derived from the
    // edited field: repeating the mission key "mission_win_levels" is reported as a clash on
    // "mission_win_levels_is_active".
    const std::vector<Case> cases = {
        {"malformed JSON", "levels.json", "\"levels\": [", "\"levels\": [,",
         "levels.json: malformed JSON: parse error at line 2, column"},
        {"missing field", "levels.json", "\"ignorePlayer\": true, \"attackChance\": 0.0",
         "\"ignorePlayer\": true", "levels.json: levels[0].bot.attackChance: missing field"},
        {"wrong type", "game_config.json", "\"value\": 45,", "\"value\": \"45\",",
         "game_config.json: bonusLevelDurationSeconds.value: expected an integer, found a string"},
        {"value out of range", "levels.json", "\"attackChance\": 0.8", "\"attackChance\": 1.5",
         "levels.json: levels[15].bot.attackChance: 1.5 is out of range [0, 1]"},
        {"duplicate key", "skins.json", "{\"id\": \"ball_classic\",",
         "{\"id\": \"ball_classic\", \"id\": \"x\",", "skins.json: balls[0].id: duplicate key \"id\""},
        {"misspelt optional field", "skins.json", "\"ownedByDefault\": true", "\"ownedByDefualt\": true",
         "skins.json: balls[0].ownedByDefualt: unknown field"},
        {"bad colour", "skins.json", "\"main\": \"#F77F00\"", "\"main\": \"orange\"",
         "skins.json: balls[0].material.main: expected a colour \"#RRGGBB\", found \"orange\""},
        {"unknown shape", "skins.json", "\"shape\": \"crown\"", "\"shape\": \"sombrero\"",
         "skins.json: hats[4].prefab.shape: unknown shape \"sombrero\""},
        {"no default-owned hat", "skins.json", "{\"id\": \"hat_none\", \"ownedByDefault\": true,",
         "{\"id\": \"hat_none\", \"currency\": \"Rv\",",
         "skins.json: hats: no hat skin is owned from the start"},
        {"skin ids shared", "skins.json", "\"id\": \"ball_street\"", "\"id\": \"ball_classic\"",
         "skins.json: balls[1].id: store key \"ball_classic\" is already used by skins.json: balls[0].id"},
        {"initial skin not owned by default", "record.json", "\"default\": \"unit_classic\"",
         "\"default\": \"unit_forest\"",
         "record.json: UnitSkinId.default: the unit skin \"unit_forest\" is not owned"},
        {"initial skin unknown", "record.json", "\"default\": \"hat_none\"", "\"default\": \"hat_gone\"",
         "record.json: HatSkinId.default: no hat skin \"hat_gone\" in skins.json"},
        {"record key taken by a skin", "record.json", "\"key\": \"coins_amount\"", "\"key\": \"ball_gold\"",
         "record.json: CoinsAmount.key: store key \"ball_gold\" is already used by skins.json: balls[4].id"},
        {"first-run value", "record.json",
         "\"key\": \"show_tutorial\", \"kind\": \"bool\", \"default\": true",
         "\"key\": \"show_tutorial\", \"kind\": \"bool\", \"default\": false",
         "record.json: ShowTutorial.default: the first run needs true, found false"},
        {"wrong variable kind", "record.json", "\"key\": \"audio_enabled\", \"kind\": \"bool\"",
         "\"key\": \"audio_enabled\", \"kind\": \"int\"",
         "record.json: AudioEnabled.kind: expected \"bool\""},
        {"misspelt record field", "record.json", "\"BlockOffers\"", "\"BlockOffer\"",
         "record.json: BlockOffer: unknown field of the player record"},
        {"offer type without a configuration", "offers.json", "\"type\": \"Ghost\"", "\"type\": \"Armor\"",
         "offers.json: offers: no configuration for offer type Ghost"},
        {"unknown offer type", "offers.json", "\"type\": \"Ghost\"", "\"type\": \"Shield\"",
         "offers.json: offers[1].type: unknown offer type \"Shield\""},
        {"empty enemy name", "enemy_names.json", "\"Swish\"", "\" \"",
         "enemy_names.json: names[17]: an enemy name must not be empty"},
        {"mission without target variants", "missions.json", "\"targets\": [1, 2]", "\"targets\": []",
         "missions.json: missions[3].targets: a mission needs at least one target variant"},
        {"mission target not positive", "missions.json", "\"targets\": [1, 2]", "\"targets\": [1, 0]",
         "missions.json: missions[3].targets[1]: 0 is out of range"},
        {"unknown counter", "missions.json", "\"counter\": \"EnemyHitsCount\"", "\"counter\": \"EnemyHits\"",
         "missions.json: missions[5].counter: unknown counter \"EnemyHits\""},
        {"duplicate mission key", "missions.json", "\"key\": \"mission_collect_coins\"",
         "\"key\": \"mission_win_levels\"",
         "missions.json: missions[1].key: store key \"mission_win_levels_is_active\" is already used by "
         "missions.json: missions[0].key"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and removed at the end of the iteration, so the damage does not
        // add up.
        AssetCopy copy;
        // Fatal, unlike the checks below: if the edit did not apply, the copy would still be
        // intact and the results would say nothing about the problem named. The message tells
        // which case needs a new search text.
        ASSERT_TRUE(copy.Replace(c.File, c.Find, c.Replacement))
            << c.Problem << ": text not found in " << c.File;
        int code = -1;
        const std::string out = CheckOutput(copy.Dir(), code);
        EXPECT_EQ(code, 1) << c.Problem;
        // Only the start is compared, so details that follow, such as the column of a parse error,
        // are not fixed by the test.
        EXPECT_EQ(out.rfind(c.Expected, 0), 0U) << c.Problem << ": got \"" << out << "\"";
        // Exactly one newline means that one problem gives one message, with no follow-on errors
        // after it.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1)
            << c.Problem << ": one line, got \"" << out << "\"";
    }
}

// Covers problems that replacing a whole file, or removing it, can show better than a small edit.
TEST(AssetCatalogTest, WholeFileProblemsNameTheFile) {
    struct Case {
        const char* Problem;
        std::string File;
        std::string Content;  // empty: delete the file
        std::string Expected;
    };
    // Since empty content stands for deletion, the empty file case uses a single space instead.
    // The two missions in the short list are valid and have different keys, so their number is the
    // only thing left to complain about.
    const std::vector<Case> cases = {
        {"missing file", "enemy_names.json", "", "enemy_names.json: file not found"},
        {"empty level list", "levels.json", R"({"levels": []})",
         "levels.json: levels: the level list is empty"},
        {"fewer than three missions", "missions.json",
         R"({"missions": [
              {"key": "a", "counter": "EnemyHitsCount", "description": "$value", "targets": [1], "reward": 5},
              {"key": "b", "counter": "EnemyHitsCount", "description": "$value", "targets": [2], "reward": 5}]})",
         "missions.json: missions: 2 missions, but three are active at a time"},
        {"not an object", "offers.json", "[]", "offers.json: expected an object, found an array"},
        {"empty file", "skins.json", " ", "skins.json: malformed JSON: parse error at line 1"},
    };
    for (const Case& c : cases) {
        AssetCopy copy;
        // The copy starts with all the shipped files, so taking one away leaves the others in
        // place and the message must name the missing one.
        if (c.Content.empty()) {
            fs::remove(copy.Dir() / c.File);
        } else {
            WriteText(copy.Dir() / c.File, c.Content);
        }
        int code = -1;
        const std::string out = CheckOutput(copy.Dir(), code);
        EXPECT_EQ(code, 1) << c.Problem;
        EXPECT_EQ(out.rfind(c.Expected, 0), 0U) << c.Problem << ": got \"" << out << "\"";
    }

    int code = -1;
    // No copy is made here: the directory itself does not exist, and that has a message of its own
    // instead of one naming a data file.
    const std::string out = CheckOutput(fs::temp_directory_path() / "swishfall_no_such_assets", code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.rfind("assets directory not found: ", 0), 0U) << out;
}

TEST(AssetCatalogTest, DefaultDirectoryComesFromTheEnvironmentFirst) {
    const char* saved = std::getenv("SWISHFALL_ASSETS");
    // The value is copied before the environment changes, because setenv and unsetenv may
    // invalidate the pointer from getenv. After this, the pointer is only compared with null.
    const std::string restore = saved != nullptr ? saved : "";
    setenv("SWISHFALL_ASSETS", "/some/where/assets", 1);
    // The directory does not exist, so this also shows that the variable's value is returned as it
    // stands, without falling back to another place.
    EXPECT_EQ(Meta::DefaultAssetsDirectory(), fs::path("/some/where/assets"));
    unsetenv("SWISHFALL_ASSETS");
    // Without the variable (and no installed data beside the test binary): the source tree's, which holds the
    // game's data. The whole order is in AssetsLocationTest.
    EXPECT_TRUE(fs::exists(Meta::DefaultAssetsDirectory() / Meta::AssetCatalog::GAME_CONFIG_FILE))
        << Meta::DefaultAssetsDirectory();
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state. The checks before this are non-fatal, so a failed one does not skip the restore and
    // leave later tests in the process with the wrong directory.
    if (saved != nullptr) {
        setenv("SWISHFALL_ASSETS", restore.c_str(), 1);
    }
}

/*
 * Damages copies of the shipped assets in one way at a time and compares the asset check with what
 * start-up does on the same folder. The cases are tables of a name, a function that does the
 * damage and the start of the expected line. Each runs on its own temporary copy, through RunCheck
 * and then StartUpError. A fault in the game data must stop both with the same line, while a fault
 * in the service toolkit's data fails the check and lets the game start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AssetsCheck.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/TempDirectory.h"
#include "toolkit/runtime/core/Encryption.h"
#include "toolkit/runtime/core/SdkAssetsCheck.h"
#include "toolkit/runtime/core/SdkKeyList.h"

using namespace Swishfall;
namespace fs = std::filesystem;
using PlatformTests::ReadBytes;
using PlatformTests::WriteBytes;

namespace {

// The environment variable takes precedence over the default folder, so the tests can run on
// assets placed elsewhere.
fs::path ShippedAssets() {
    const char* dir = std::getenv("SWISHFALL_ASSETS");
    return dir != nullptr ? fs::path(dir) : Meta::DefaultAssetsDirectory();
}

// Code starts at -1, which is neither the 0 of a pass nor the 1 of a reported problem.
struct Check {
    int Code = -1;
    std::string Output;
};

// The check writes to a stream, so its report is caught in memory and can be compared as text.
Check RunCheck(const fs::path& assets) {
    std::ostringstream out;
    Check check;
    check.Code = App::CheckAllAssets(assets, out);
    check.Output = out.str();
    return check;
}

// What start-up does with the same assets: the game data's line, or empty when the game would start.
std::string StartUpError(const fs::path& assets) {
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random;
    const App::GameData data = App::LoadGameData(assets, store, random);
    // Loading is all or nothing: either the catalogue and the sounds are both there and the error
    // is empty, or both are null and the error says why.
    EXPECT_EQ(data.Catalog == nullptr, !data.Error.empty()) << data.Error;
    EXPECT_EQ(data.Sounds == nullptr, !data.Error.empty()) << data.Error;
    return data.Error;
}

// Changes the first match alone. The search text has to occur in the shipped file exactly as
// written, spaces included; if the asset is reworded, the assertion fails here instead of letting
// a case run on undamaged data.
void Replace(const fs::path& file, const std::string& find, const std::string& replacement) {
    std::string text = ReadBytes(file);
    const auto at = text.find(find);
    ASSERT_NE(at, std::string::npos) << find << " in " << file;
    text.replace(at, find.size(), replacement);
    WriteBytes(file, text);
}

// The old file has to go first, since mkfifo fails on a path that exists. Nothing ever writes to
// the fifo, so a plain blocking open for reading would hang; the file's kind has to be found out
// before that.
void MakeFifo(const fs::path& file) {
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

// The file is removed first because a directory cannot be created over it.
void MakeDirectory(const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
}

// The key list is stored encrypted, so a case that wants to reach the parser behind the decryption
// has to encrypt its text as well.
void WriteKeyList(const fs::path& assets, const std::string& plain) {
    WriteBytes(assets / "sdk" / "sdk_keys.txt",
               Tarvo::TarvoToolKit::Runtime::Encryption::AESEncryption(plain));
}

// One way of damaging a copy of the assets. Break receives the copy's folder, never the shipped
// one.
struct Case {
    const char* Name;
    std::function<void(const fs::path& assets)> Break;
    std::string Expected;  // the line starts with this
};

// 2 to the power 20 is 1048576 bytes, the length the expected messages quote. That is a quarter of
// the 4194304-byte file limit, so the long value itself is reported and not the size of the file.
const std::string HUGE_TEXT(std::size_t{1} << 20U, 's');

}  // namespace

TEST(AssetsCheckTest, TheShippedAssetsPassAndTheGameStartsOnThem) {
    // The undamaged assets have to pass first, or the failures in the other tests would prove
    // nothing about the damage done there.
    const Check check = RunCheck(ShippedAssets());
    EXPECT_EQ(check.Code, 0) << check.Output;
    EXPECT_EQ(check.Output.rfind("assets OK: ", 0), 0U) << check.Output;
    EXPECT_EQ(StartUpError(ShippedAssets()), "");
}

// Game data: the check and start-up both refuse, with the same one line naming the file at fault.
TEST(AssetsCheckTest, AGameDataProblemStopsTheCheckAndTheStartWithTheSameLine) {
    const std::vector<Case> cases = {
        {"a NUL byte in a data file",
         [](const fs::path& a) {
             // The zero byte is added as a single character, because inside a string literal it
             // would end the text and the part after it would be lost.
             WriteBytes(a / "levels.json", ReadBytes(a / "levels.json") + '\0' + "garbage");
         },
         "levels.json: malformed JSON: a NUL byte at line "},
        {"a data file over the size limit",
         [](const fs::path& a) {
             // Growing the file to one byte over the limit gives the 4194305 in the expected line.
             fs::resize_file(a / "enemy_names.json", Platform::MAX_DATA_FILE_BYTES + 1);
         },
         "enemy_names.json: 4194305 bytes, larger than the limit of 4194304 bytes"},
        {"a fifo in place of a data file", [](const fs::path& a) { MakeFifo(a / "offers.json"); },
         "offers.json: is a fifo, not a data file ("},
        {"a directory in place of a data file",
         [](const fs::path& a) { MakeDirectory(a / "sound_list.json"); },
         "sound_list.json: is a directory, not a data file ("},
        {"a directory in place of the duel scene",
         [](const fs::path& a) { MakeDirectory(a / "scenes/duel.json"); },
         "scenes/duel.json: is a directory, not a data file ("},
        {"no bonus level scene", [](const fs::path& a) { fs::remove(a / "scenes/bonus_level.json"); },
         "scenes/bonus_level.json: file not found (looked for "},
        {"a bonus level hoop off the court",
         [](const fs::path& a) {
             // Moves the hoop's x from 2.0 to 7.0 and leaves the rest of the scene valid, so the
             // bounds rule is what fails.
             Replace(a / "scenes/bonus_level.json", "\"x10Hoop\": {\"position\": [2.0",
                     "\"x10Hoop\": {\"position\": [7.0");
         },
         "scenes/bonus_level.json: x10Hoop.position: lies outside the playground's bounds"},
        {"a broken playground file", [](const fs::path& a) { WriteBytes(a / "playgrounds/gym.json", "{"); },
         "playgrounds/gym.json: malformed JSON: parse error at line 1"},
        {"a bad field in a playground file",
         [](const fs::path& a) { Replace(a / "playgrounds/gym.json", "\"hoop\"", "\"hooop\""); },
         "playgrounds/gym.json: hooop: unknown field"},
        {"a fifo in place of a playground file",
         [](const fs::path& a) { MakeFifo(a / "playgrounds/gym.json"); },
         "playgrounds/gym.json: is a fifo, not a data file ("},
        {"a directory in place of a playground file",
         [](const fs::path& a) { MakeDirectory(a / "playgrounds/gym.json"); },
         "playgrounds/gym.json: is a directory, not a data file ("},
        {"a playground file whose name no level could name",
         [](const fs::path& a) { fs::rename(a / "playgrounds/gym.json", a / "playgrounds/Gym.json"); },
         "playgrounds/Gym.json: \"Gym\" is not a playground name"},
        {"a level on a playground that has no file",
         [](const fs::path& a) { fs::remove(a / "playgrounds/gym.json"); },
         "levels.json: levels[2].playground: no playground \"gym\" in playgrounds/"},
        {"a tournament game on a playground that has no file",
         [](const fs::path& a) {
             // The second name in the list is replaced, hence index 1 in the expected line. The
             // gym file itself stays in place.
             Replace(a / "scenes/duel.json", "[\"yard\", \"gym\"", "[\"yard\", \"hall\"");
         },
         "scenes/duel.json: tournamentPlaygrounds[1]: no playground \"hall\" in playgrounds/"},
        {"a long bad value, quoted by its prefix",
         [](const fs::path& a) {
             // The message may quote just the first QUOTE_PREFIX_BYTES of the value and then give
             // its full length.
             Replace(a / "skins.json", "\"shape\": \"crown\"", "\"shape\": \"" + HUGE_TEXT + "\"");
         },
         "skins.json: hats[4].prefab.shape: unknown shape \"" +
             std::string(Platform::QUOTE_PREFIX_BYTES, 's') + "...\" (1048576 bytes) (expected one of: "},
        {"a long misspelt field name, quoted by its prefix",
         [](const fs::path& a) {
             // The long name goes in as an extra field before the real one, so the file still
             // parses and still has its levels.
             Replace(a / "levels.json", "\"levels\"", "\"" + HUGE_TEXT + "\": 1, \"levels\"");
         },
         "levels.json: \"" + std::string(Platform::QUOTE_PREFIX_BYTES, 's') +
             "...\" (1048576 bytes): unknown field"},
        {"a long unterminated string, quoted by its prefix",
         [](const fs::path& a) { WriteBytes(a / "missions.json", "{\"missions\": \"" + HUGE_TEXT); },
         "missions.json: malformed JSON: parse error at line 1, column "},
    };
    // A fresh copy for each case keeps the damage of one from reaching the next.
    for (const Case& c : cases) {
        PlatformTests::TempDirectory dir;
        const fs::path assets = dir / "assets";
        fs::copy(ShippedAssets(), assets, fs::copy_options::recursive);
        c.Break(assets);
        // A failed assertion inside Break returns from that helper alone, so the loop has to look
        // for it and stop by itself.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        const Check check = RunCheck(assets);
        EXPECT_EQ(check.Code, 1) << c.Name;
        EXPECT_EQ(check.Output.rfind(c.Expected, 0), 0U)
            << c.Name << ": got \"" << check.Output.substr(0, 300) << "\"";
        // One line end means exactly one line, and the size limit below shows that the megabyte of
        // text did not get into it.
        EXPECT_EQ(std::count(check.Output.begin(), check.Output.end(), '\n'), 1) << c.Name;
        EXPECT_LT(check.Output.size(), 400U) << c.Name;
        // The error from start-up has no line end, so one is added before the two are compared for
        // equality.
        EXPECT_EQ(StartUpError(assets) + "\n", check.Output) << c.Name;
    }
}

// The service toolkit's data: the check reports it, the game starts (and the toolkit, left off, logs the
// same line; see ToolkitBootstrapTest and the cli.check_agrees_with_start test).
TEST(AssetsCheckTest, AServiceToolkitProblemFailsTheCheckButNotTheStart) {
    using Tarvo::TarvoToolKit::Runtime::SdkKeyPairs;
    const std::vector<Case> cases = {
        {"a bad settings field",
         [](const fs::path& a) {
             // The integer 1 stands where a boolean is expected; it must be refused and not
             // converted.
             WriteBytes(a / "sdk/SdkKeySettings.json",
                        R"({"textKeys": "sdk_keys.txt", "adsSettings": {"isEnabled": 1}})");
         },
         "sdk/SdkKeySettings.json: adsSettings.isEnabled: expected a boolean, found an integer"},
        {"a fifo in place of the settings",
         [](const fs::path& a) { MakeFifo(a / "sdk/SdkKeySettings.json"); },
         "sdk/SdkKeySettings.json: is a fifo, not a data file ("},
        {"a directory in place of the key list",
         [](const fs::path& a) { MakeDirectory(a / "sdk/sdk_keys.txt"); },
         "sdk/sdk_keys.txt: is a directory, not a data file ("},
        {"a key list over the size limit",
         [](const fs::path& a) { WriteBytes(a / "sdk/sdk_keys.txt", std::string(65537, 'A')); },
         "sdk/sdk_keys.txt: 65537 bytes, larger than the limit of 65536 bytes"},
        {"a key list lacking keys",
         [](const fs::path& a) { WriteKeyList(a, R"({"keys": [{"_keyName": "MAX_SdkKey", "_key": "k"}]})"); },
         "sdk/sdk_keys.txt: the SDK key list lacks MAX_InterKey, "},
        {"junk after a NUL byte in the decrypted key list",
         [](const fs::path& a) {
             // Decrypts the shipped list, adds the junk and encrypts it again. The encryption
             // stays intact, so the fault appears in the decrypted text, as the expected line
             // says.
             const std::string text = ReadBytes(a / "sdk/sdk_keys.txt");
             const auto plain = Tarvo::TarvoToolKit::Runtime::Encryption::AESDecryption(text);
             ASSERT_TRUE(plain.has_value());
             WriteKeyList(a, *plain + '\0' + "junk");
         },
         "sdk/sdk_keys.txt (decrypted): malformed JSON: a NUL byte at line "},
    };
    for (const Case& c : cases) {
        PlatformTests::TempDirectory dir;
        const fs::path assets = dir / "assets";
        fs::copy(ShippedAssets(), assets, fs::copy_options::recursive);
        c.Break(assets);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        const Check check = RunCheck(assets);
        EXPECT_EQ(check.Code, 1) << c.Name;
        EXPECT_EQ(check.Output.rfind(c.Expected, 0), 0U) << c.Name << ": got \"" << check.Output << "\"";
        const std::vector<std::string> problems = Tarvo::TarvoToolKit::Runtime::CheckSdkAssets(assets);
        // Has to be fatal, since the next line reads the first problem.
        ASSERT_FALSE(problems.empty()) << c.Name;
        // The check prints the first problem in the same wording ToolkitOffLine gives, so the two
        // cannot drift apart.
        EXPECT_EQ(check.Output, Tarvo::TarvoToolKit::Runtime::ToolkitOffLine(problems[0]) + "\n") << c.Name;
        EXPECT_NE(check.Output.find("; the game runs with the service toolkit off"), std::string::npos);
        // Empty means the game data loaded, in spite of the failed check on the same folder.
        EXPECT_EQ(StartUpError(assets), "") << c.Name;
    }
}

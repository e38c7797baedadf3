/*
 * Plays one short session with both kinds of advert and a completed level, then searches the
 * captured log and the events file for each test service key and for the two cipher settings. The
 * cipher values are read at run time, so the search uses what the build really uses. The checks
 * before the search prove that both texts hold the output of the run, because a search through
 * empty text would pass without showing anything.
 */
#include <fstream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/SDK.h"

using ToolkitTests::ToolkitFixture;

namespace {

// The cipher settings the build was configured with, read from the same file CMake read.
std::vector<std::string> CipherSettings() {
    std::ifstream in(SWISHFALL_SDK_KEY_SETTINGS_FILE);
    std::vector<std::string> values;
    for (std::string line; std::getline(in, line);) {
        // A line counts only if it starts with the name and "=", so "SWISHFALL_SDK_AES_IV=abc"
        // yields "abc". Values are returned in the order of the file, not of this list.
        for (const char* name : {"SWISHFALL_SDK_AES_KEY", "SWISHFALL_SDK_AES_IV"}) {
            const std::string prefix = std::string(name) + "=";
            if (line.rfind(prefix, 0) == 0) {
                values.push_back(line.substr(prefix.size()));
            }
        }
    }
    return values;
}

class SecretsNeverLeakTest : public ToolkitFixture {};

}  // namespace

TEST_F(SecretsNeverLeakTest, NoKeyAppearsInAnyLogLineOrTheEventsFileOfARun) {
    const std::vector<std::string> cipher = CipherSettings();
    // A file that cannot be opened gives an empty list, and the last loop would then check
    // nothing. The sizes below also need the key to stand before the IV.
    ASSERT_EQ(cipher.size(), 2U) << "the cipher settings file was not found or is incomplete";
    ASSERT_EQ(cipher[0].size(), 32U);
    ASSERT_EQ(cipher[1].size(), 16U);

    WriteAssets(R"({"automaticInterOnComleteLevel": true, "minLevelToShowAd": 1})");
    StartAndLoad();
    Swishfall::Services::SDK sdk;
    sdk.SendLevelStart(2, 1, 1, "regular");
    Advance(40);
    sdk.ShowInter("enter_skins_shop_state");
    RunSeconds(3);
    bool rewarded = false;
    sdk.ShowRv("win_screen_roulette", [&] { rewarded = true; });
    RunSeconds(3);
    sdk.SendLevelCompleted();
    RunSeconds(3);
    ASSERT_TRUE(rewarded);

    const std::string logText = log->Joined();
    const std::string eventsText = EventsText();
    ASSERT_FALSE(logText.empty());
    ASSERT_NE(eventsText.find("ad_revenue"), std::string::npos);
    ASSERT_NE(logText.find("Initialize Inter with ad unit = #"), std::string::npos);
    for (const auto& [name, key] : ToolkitTests::TestKeys()) {
        EXPECT_EQ(logText.find(key), std::string::npos) << name << " is in the log";
        EXPECT_EQ(eventsText.find(key), std::string::npos) << name << " is in the events file";
    }
    for (const std::string& secret : cipher) {
        EXPECT_EQ(logText.find(secret), std::string::npos) << "a cipher setting is in the log";
        EXPECT_EQ(eventsText.find(secret), std::string::npos) << "a cipher setting is in the events file";
    }
}

// The stored language through the running game: what a start shows, a change while on the menu, and the
// next start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameHost.h"
#include "core/flow/states/GameState.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "meta/text/StringTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TempDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/menu/MenuScreenView.h"

using namespace Swishfall::App;

namespace {

// Each test gets its own fixture, and so its own directory. Every host a test starts opens that
// same directory, which is how one start finds what the last one stored.
class LanguageTest : public ::testing::Test {
protected:
    PlatformTests::TempDirectory dir;

    // Returns null when the start is refused, with the reason left in error. Only a host that did
    // start is run on, for 120 frames, so the menu is up before a test reads it.
    std::unique_ptr<GameHost> Start(const std::string& language, std::string& error) {
        auto host = GameHost::Start(
            {Swishfall::Meta::DefaultAssetsDirectory(), dir.Path(), true, "test", true, language, {}}, error);
        if (host) {
            host->Engine().RunFrames(120);
        }
        return host;
    }

    // A failed start is only an EXPECT here, so the test goes on with null; callers need their own
    // ASSERT_NE before they use the host.
    std::unique_ptr<GameHost> Start(const std::string& language = "") {
        std::string error;
        auto host = Start(language, error);
        EXPECT_NE(host, nullptr) << error;
        return host;
    }

    // A missing screen gives a placeholder, so a failed comparison says what was absent instead of
    // crashing.
    static std::string LevelText(GameHost& host) {
        const auto* screen = host.Session().Game().InGameScreen();
        return screen != nullptr ? screen->Parts().LevelText->GetText() : "(no in-game screen)";
    }
    static std::string StoreButton(GameHost& host) {
        const auto* menu = host.Session().Game().MenuScreen();
        if (menu == nullptr) {
            return "(no menu)";
        }
        // The text sits on a child object named "Label", not on the button's own object.
        const Platform::Transform* label = menu->Parts().StoreButton->Owner().GetTransform().Find("Label");
        return label != nullptr ? label->Owner().GetComponent<Platform::UI::Text>()->GetText() : "(no label)";
    }
};

}  // namespace

TEST_F(LanguageTest, AChangeShowsAtOnceAndStaysForTheNextStart) {
    {
        // The enclosing block destroys this host before the second start opens the same directory.
        auto host = Start();
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(LevelText(*host), "关卡 1");
        EXPECT_EQ(StoreButton(*host), "商店");
        host->Session().Root().Storage().Language.SetValue("en");
        // Texts already on the screen follow the change without a reload or a new start.
        host->Engine().RunFrames(2);
        EXPECT_EQ(LevelText(*host), "Level 1");
        EXPECT_EQ(StoreButton(*host), "Shop");
    }
    // With no table loaded, Tr hands back its key. Had the English table outlived its host, this
    // would read "Shop".
    EXPECT_EQ(Swishfall::Meta::Text::Tr("商店"), "商店") << "a host gone leaves no table behind";
    {
        auto host = Start();
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(LevelText(*host), "Level 1");
        EXPECT_EQ(StoreButton(*host), "Shop");
    }
}

TEST_F(LanguageTest, TheCommandLineStoresItsChoiceAndAStoredUnknownLanguageShowsChinese) {
    {
        auto host = Start("en");
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(LevelText(*host), "Level 1");
        EXPECT_EQ(host->Session().Root().Storage().Language.Value(), "en");
        host->Session().Root().Storage().Language.SetValue("fr");
        host->Engine().RunFrames(2);
        EXPECT_EQ(LevelText(*host), "关卡 1");
    }
    {
        auto host = Start();
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(LevelText(*host), "关卡 1");
        EXPECT_EQ(host->Session().Root().Storage().Language.Value(), "fr")
            << "kept as stored, only read as Chinese";
    }
    std::string error;
    // A language named at the start is checked, so "de" gives no host, while a stored "fr" still
    // starts.
    EXPECT_EQ(Start("de", error), nullptr);
    EXPECT_NE(error.find("\"de\""), std::string::npos) << error;
}

/*
 * Checks that the consent screen survives a scene change, closes on its button with or without a
 * callback, and follows the active language. The fixture registers two empty scenes, loads the
 * first and registers the screen's prefab, so each test can create the screen by name. Tests then
 * find its parts by their path under the screen's root and press or read them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "meta/text/StringTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "toolkit/runtime/consent/UserConsentUI.h"
#include "ui/screens/consent/UserConsentScreen.h"

using Swishfall::UI::Screens::UserConsentScreen;
using Tarvo::TarvoToolKit::Runtime::UserConsentUI;

namespace {

class UserConsentScreenTest : public ::testing::Test {
protected:
    Platform::Engine engine;

    void SetUp() override {
        engine.Scenes().Register(1, "duel", [](Platform::Scene&) {});
        engine.Scenes().Register(2, "bonus", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        UserConsentScreen::Register(engine.Prefabs());
    }

    // Returns void because ASSERT_NE needs that in a helper. A missing path therefore ends this
    // function but not the calling test, which goes on to its own checks.
    static void Press(Platform::GameObject& root, const char* path) {
        Platform::Transform* found = root.GetTransform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        found->Owner().GetComponent<Platform::UI::Button>()->Press();
    }
};

}  // namespace

TEST_F(UserConsentScreenTest, ContinueRunsTheCallbackAndClosesTheScreen) {
    Platform::GameObject& screen = engine.Prefabs().Instantiate(UserConsentScreen::PREFAB_NAME);
    int accepted = 0;
    screen.GetComponent<UserConsentUI>()->SetUp("https://swishfall.example/privacy", [&] { ++accepted; });
    engine.Scenes().LoadScene(2);  // survives a scene change
    ASSERT_FALSE(screen.IsDestroyPending());
    Press(screen, "Card/Continue");
    EXPECT_EQ(accepted, 1);
    // Destruction is only marked by the press and carried out as frames run. After this the screen
    // reference must not be used, so the test looks for the name among the surviving roots
    // instead.
    engine.RunFrames(1);
    bool found = false;
    for (Platform::GameObject* root : engine.Scenes().DontDestroyOnLoadScene().GetRootGameObjects()) {
        found = found || root->Name() == "UserConsent";
    }
    EXPECT_FALSE(found);
}

TEST_F(UserConsentScreenTest, ContinueWithoutACallbackOnlyCloses) {
    Platform::GameObject& screen = engine.Prefabs().Instantiate(UserConsentScreen::PREFAB_NAME);
    screen.GetComponent<UserConsentUI>()->SetUp("https://swishfall.example/privacy", nullptr);
    Press(screen, "Card/Continue");
    // No frame has run since the press, so the screen is marked for destruction but its components
    // can still be read.
    EXPECT_TRUE(screen.IsDestroyPending());
    EXPECT_EQ(screen.GetComponent<UserConsentUI>()->Link(), "https://swishfall.example/privacy");
}

TEST_F(UserConsentScreenTest, InEnglishTheBodyIsEnglishAndItsSecondEnglishLineGoes) {
    const auto english = Swishfall::Meta::Text::StringTable::LoadFolder(
        std::filesystem::path(SWISHFALL_SOURCE_ASSETS) / "strings/en", "strings/en");
    auto textAt = [](Platform::GameObject& root, const char* path) {
        return root.GetTransform().Find(path)->Owner().GetComponent<Platform::UI::Text>();
    };
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Chinese");
        // Set before the screen is created, so that each pass builds its screen under the language
        // it checks.
        Swishfall::Meta::Text::SetActiveTable(
            inEnglish ? Swishfall::Meta::Text::Language::English : Swishfall::Meta::Text::Language::Chinese,
            inEnglish ? &english : nullptr);
        Platform::GameObject& screen = engine.Prefabs().Instantiate(UserConsentScreen::PREFAB_NAME);
        const std::string body = textAt(screen, "Card/Body")->GetText();
        // Searching backwards from position 0 can match only at the very start, so this tests
        // whether the body begins with the English words.
        EXPECT_EQ(body.rfind("We show adverts", 0) == 0, inEnglish) << body;
        // The extra English line is needed only under a Chinese body; in English it would say the
        // same thing twice.
        EXPECT_EQ(textAt(screen, "Card/BodyEnglish")->Owner().ActiveSelf(), !inEnglish);
        EXPECT_EQ(textAt(screen, "Card/Continue/Label")->GetText(),
                  inEnglish ? "Continue" : "继续 · Continue");
        Platform::GameObject::Destroy(screen);
    }
    // The active language outlasts this test but the english table does not, so later tests must
    // not be left pointing at it.
    Swishfall::Meta::Text::SetActiveTable(Swishfall::Meta::Text::Language::Chinese, nullptr);
}

/*
 * Builds a real settings panel on a headless engine and checks how its gear, its sound and
 * vibration switches and its language button behave. The fixture loads an empty scene, binds the
 * panel to a fresh record and runs a frame; tests then press buttons and read back the stored
 * values, icons, texts and positions. Stored values and icons are checked right after a press,
 * while the fold needs engine frames to move. The switches start hidden under the gear, so tests
 * that press them unfold the panel first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/match/TestRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/ActiveInactiveButton.h"
#include "ui/screens/ingame/SettingsPanelView.h"

using Swishfall::UI::Controls::ActiveInactiveButton;
using Swishfall::UI::ViewModels::SettingsPanelViewModel;
using Swishfall::UI::Views::SettingsPanelView;

namespace {

// Headless frames of 1/60 s that cover one fold, with a frame to spare for the tween's start.
const int FOLD_FRAMES = static_cast<int>(std::ceil(SettingsPanelView::FOLD_SECONDS * 60.0F)) + 2;

class SettingsPanelTest : public ::testing::Test {
protected:
    // Outlives the engine, whose objects hold subscriptions to it until they go.
    SwishfallTests::TestRecord record;
    Platform::Engine engine;
    Platform::UI::Frontend frontend{engine};
    // Not owned here: the panel lives in the engine's scene. Null until SetUp has built it.
    SettingsPanelView* panel = nullptr;

    void SetUp() override {
        engine.Scenes().Register(1, "duel", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        engine.RunFrames(1);
        Platform::GameObject& canvas = Platform::UI::UIBuilder::CreateCanvas("Screens", 0);
        panel = &SettingsPanelView::Build(canvas.GetTransform());
        panel->Initialize(std::make_shared<SettingsPanelViewModel>(record.Storage));
        engine.RunFrames(1);
    }

    // Runs no frame, so a test can look at the panel right after the press, before the fold has
    // moved.
    void PressGear() { panel->Parts().ToggleButton->Press(); }

    // Returns with the fold finished, since FOLD_FRAMES rounds the fold time up to whole frames
    // and adds two: a fold of 0.25 s would run 15 + 2 = 17 frames. Call it on a folded panel,
    // because the gear toggles and would close an open one.
    void Unfold() {
        PressGear();
        engine.RunFrames(FOLD_FRAMES);
    }

    // The button must have a child named "Icon" that carries an Image, since both lookups are
    // dereferenced directly. The result refers to the Image's own sprite field, so it shows later
    // changes too.
    static const Platform::UI::SpritePtr& IconOf(const ActiveInactiveButton& button) {
        return button.Owner()
            .GetTransform()
            .Find("Icon")
            ->Owner()
            .GetComponent<Platform::UI::Image>()
            ->Sprite;
    }

    static Platform::Vector2 PositionOf(const ActiveInactiveButton& button) {
        return button.Owner().GetComponent<Platform::UI::RectTransform>()->AnchoredPosition;
    }

    // Index 0 is sound and any other index is vibration; the unfold test relies on ShownPositions
    // having the same order.
    ActiveInactiveButton* Switches(int index) const {
        return index == 0 ? panel->Parts().AudioButton : panel->Parts().VibroButton;
    }
};

TEST_F(SettingsPanelTest, EachSwitchFlipsItsStoredFlagBackAndForthAndItsIconFollows) {
    struct Case {
        const char* Name;
        ActiveInactiveButton* Button;
        DevUtilities::ScriptableVariables::BoolVariable& Stored;
        DevUtilities::ScriptableVariables::BoolVariable& Other;
        Platform::UI::SpritePtr On;
        Platform::UI::SpritePtr Off;
    };
    // The fresh record has sound off and vibration on, so both starting points are covered.
    ASSERT_FALSE(record.Storage.AudioEnabled.Value());
    ASSERT_TRUE(record.Storage.VibroEnabled.Value());
    const Case cases[] = {
        {"sound", panel->Parts().AudioButton, record.Storage.AudioEnabled, record.Storage.VibroEnabled,
         Platform::UI::Icons::Sound(), Platform::UI::Icons::SoundOff()},
        {"vibration", panel->Parts().VibroButton, record.Storage.VibroEnabled, record.Storage.AudioEnabled,
         Platform::UI::Icons::Vibration(), Platform::UI::Icons::VibrationOff()},
    };
    Unfold();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reading the start from the record lets one loop serve both cases: sound starts false and
        // expects true, then false; vibration starts true and expects false, then true.
        const bool start = c.Stored.Value();
        const bool other = c.Other.Value();
        EXPECT_EQ(IconOf(*c.Button), start ? c.On : c.Off);
        for (const bool expected : {!start, start}) {
            c.Button->GetButton()->Press();
            EXPECT_EQ(c.Stored.Value(), expected);
            EXPECT_EQ(IconOf(*c.Button), expected ? c.On : c.Off);
            // Catches a switch that is wired to the other flag, or to both.
            EXPECT_EQ(c.Other.Value(), other);
        }
        // A change made elsewhere shows too.
        c.Stored.SetValue(!start);
        EXPECT_EQ(IconOf(*c.Button), !start ? c.On : c.Off);
        c.Stored.SetValue(start);
    }
}

TEST_F(SettingsPanelTest, ASecondBindingLeavesOneToggleAPress) {
    // Left on the button, the first view model's listener would flip the flag back in the same press.
    panel->Initialize(std::make_shared<SettingsPanelViewModel>(record.Storage));
    Unfold();
    // Sound starts off and vibration on, so one toggle each gives true and false; a double toggle
    // would leave both as they were.
    panel->Parts().AudioButton->GetButton()->Press();
    EXPECT_TRUE(record.Storage.AudioEnabled.Value());
    panel->Parts().VibroButton->GetButton()->Press();
    EXPECT_FALSE(record.Storage.VibroEnabled.Value());
}

TEST_F(SettingsPanelTest, StartsFoldedWithTheSwitchesHiddenUnderTheGear) {
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_FALSE(panel->IsAnimating());
    const Platform::Vector2 gear =
        panel->Parts().ToggleButton->Owner().GetComponent<Platform::UI::RectTransform>()->AnchoredPosition;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Switches(i)->Owner().ActiveSelf()) << i;
        EXPECT_EQ(PositionOf(*Switches(i)), gear) << i;
    }
}

// At a scale of 0.1 a fold driven by game time would be only about a tenth done after FOLD_FRAMES,
// and the IsAnimating checks after each run would fail.
TEST_F(SettingsPanelTest, UnfoldsAndFoldsBackInRealTimeEvenInSlowMotion) {
    // Aiming slows the game down; the panel must not slow with it.
    Platform::Time::SetTimeScale(0.1F);
    const Platform::Vector2 gear =
        panel->Parts().ToggleButton->Owner().GetComponent<Platform::UI::RectTransform>()->AnchoredPosition;

    PressGear();
    // IsShowing turns at the press itself, while Unfolded reaches 1 only as frames run.
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(panel->IsAnimating());
    engine.RunFrames(FOLD_FRAMES);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FLOAT_EQ(panel->Unfolded(), 1.0F);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ActiveInactiveButton& button = *Switches(i);
        EXPECT_TRUE(button.Owner().ActiveSelf());
        EXPECT_EQ(PositionOf(button), panel->Parts().ShownPositions[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(button.Owner().GetTransform().LocalScale().x, 1.0F);
    }

    PressGear();
    EXPECT_FALSE(panel->IsShowing());
    engine.RunFrames(FOLD_FRAMES);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FLOAT_EQ(panel->Unfolded(), 0.0F);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Hidden, so a press where they were reaches neither switch.
        EXPECT_FALSE(Switches(i)->Owner().ActiveSelf());
        EXPECT_EQ(PositionOf(*Switches(i)), gear);
    }
}

TEST_F(SettingsPanelTest, APressWhileTheFoldMovesIsIgnored) {
    PressGear();
    // Three frames must fall inside the fold; the ASSERT stops the test if a shorter FOLD_SECONDS
    // breaks that.
    engine.RunFrames(3);
    ASSERT_TRUE(panel->IsAnimating());
    const float midway = panel->Unfolded();
    EXPECT_GT(midway, 0.0F);

    PressGear();
    EXPECT_TRUE(panel->IsShowing());
    // An accepted press would reverse the fold or start a second tween beside the first.
    EXPECT_EQ(frontend.Tweens().ActiveCount(), 1U);
    engine.RunFrames(1);
    EXPECT_GT(panel->Unfolded(), midway);
    engine.RunFrames(FOLD_FRAMES);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_FLOAT_EQ(panel->Unfolded(), 1.0F);

    // Once it has settled, the gear works again.
    PressGear();
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_TRUE(panel->IsAnimating());
}

}  // namespace

TEST_F(SettingsPanelTest, TheLanguageButtonSwitchesTheStoredLanguageAndNamesTheOneInUse) {
    Unfold();
    ASSERT_TRUE(panel->Parts().LanguageButton->Owner().ActiveInHierarchy());
    // The three presses go both ways and leave "en" stored, so the "fr" set below is a real
    // change.
    const struct {
        const char* stored;
        const char* label;
    } presses[] = {{"en", "EN"}, {"zh", "中文"}, {"en", "EN"}};
    EXPECT_EQ(panel->Parts().LanguageText->GetText(), "中文");
    for (const auto& press : presses) {
        panel->Parts().LanguageButton->Press();
        EXPECT_EQ(record.Storage.Language.Value(), press.stored);
        EXPECT_EQ(panel->Parts().LanguageText->GetText(), press.label);
    }
    // A value the game does not know reads as Chinese, and a press from it goes to English.
    record.Storage.Language.SetValue("fr");
    EXPECT_EQ(panel->Parts().LanguageText->GetText(), "中文");
    panel->Parts().LanguageButton->Press();
    EXPECT_EQ(record.Storage.Language.Value(), "en");
}

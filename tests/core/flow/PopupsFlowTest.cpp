/*
 * Checks the popups that open over the menu and the profile screen: which open at which level, in
 * what order, and what their answers leave in the record. Tests set the level index and the popup
 * flags, load a level and then press the popup's own buttons. Going through a level load again
 * with Reload shows whether a popup returns and whether a choice was really stored. Flags for
 * other popups are switched off where a test wants one popup alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/flow/states/TournamentState.h"
#include "meta/skins/SkinsConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/missions/MissionsScreenView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"
#include "ui/screens/popups/UnlockedPopupView.h"
#include "ui/screens/profile/NamePopupView.h"
#include "ui/screens/profile/PlayerInfoScreenView.h"
#include "ui/screens/skins/SkinShopSlotView.h"
#include "ui/screens/skins/SkinsShopTabControlView.h"
#include "ui/screens/skins/SkinsShopTabPanelView.h"

using SwishfallFlowTests::FlowFixture;

namespace {

class PopupsFlowTest : public FlowFixture {
protected:
    // The one-time popups open over the menu, from the bottom up, by their place among the screens.
    std::vector<std::string> PopupsInOrder() {
        // Pairs each open popup's object with its label. The order of the add calls below has no
        // effect on the result, which follows the canvas.
        std::vector<std::pair<const Platform::GameObject*, std::string>> open;
        // Generic because the popups are of unrelated view types; a popup that is not open is null
        // and is left out.
        const auto add = [&open](const auto* view, const char* name) {
            if (view != nullptr) {
                open.emplace_back(&view->Owner(), name);
            }
        };
        add(Game().TicketsPopup(), "tickets");
        add(Game().TournamentUnlockPopup(), "tournament");
        add(Game().MissionsUnlockedPopup(), "missions");
        add(Game().NamePopup(), "name");
        std::vector<std::string> names;
        // Walks the canvas's direct children in order and matches them by address, so other
        // screens are passed over and the labels come out in stacking order. With no popup open
        // the list is empty.
        const Platform::Transform& screens = root->Canvas().GetTransform();
        for (std::size_t i = 0; i < screens.ChildCount(); ++i) {
            for (const auto& [object, name] : open) {
                if (&screens.GetChild(i).Owner() == object) {
                    names.push_back(name);
                }
            }
        }
        return names;
    }

    void Reload() {
        Game().GoToLoadState();
        // The old menu is still up when the load begins, so the test first waits for it to go;
        // otherwise the next wait would pass on the old level.
        ASSERT_TRUE(RunUntil([this] { return !AtMenu(); }, 120));
        ASSERT_TRUE(RunUntil([this] { return AtMenu(); }, 600));
        // A few more frames run before the caller looks at the popups.
        RunSeconds(0.1F);
    }

    // Runs the missions popup through either answer. Index 4 is level 5, where it is due, and the
    // tickets and name popups are switched off so that it stands alone.
    void AnswerMissionsPopup(bool agree) {
        Boot([](Swishfall::Services::Storage& record) {
            record.LevelIndex.SetValue(4);
            record.ShowInitialTicketsPopup.SetValue(false);
            record.ShowPlayerUsernamePopup.SetValue(false);
        });
        ASSERT_TRUE(RunUntil([this] { return Game().MissionsUnlockedPopup() != nullptr; }));
        auto* popup = Game().MissionsUnlockedPopup();
        EXPECT_TRUE(popup->CloseButton().AnswersBack);
        (agree ? popup->AgreeButton() : popup->CloseButton()).Press();
        popup->AgreeButton().Press();  // a second answer in the same frame counts for nothing
        RunSeconds(0.1F);
        EXPECT_EQ(Game().MissionsUnlockedPopup(), nullptr);
        // With agree false this also proves that the late press on the agree button above did not
        // open the missions screen.
        EXPECT_EQ(Game().MissionsScreen() != nullptr, agree);
        EXPECT_TRUE(AtMenu()) << "the menu stays under the missions screen";
        if (agree) {
            Game().MissionsScreen()->Parts().CloseButton->Press();
            RunSeconds(0.1F);
            EXPECT_EQ(Game().MissionsScreen(), nullptr);
        }
        Reload();
        EXPECT_EQ(Game().MissionsUnlockedPopup(), nullptr) << "shown once";
    }
};

}  // namespace

// The missions popup is due only at level 5 and the tournament's only at level 7, unless its flag
// says to ignore it; rows for levels 6 and 8 show that neither comes later. Tickets need their
// flag and a high enough level: the level 1 row has the flag set but no popup.
TEST_F(PopupsFlowTest, TheOneTimePopupsOpenOverTheMenuInTheirOrderAsTheLevelAndFlagsSay) {
    struct Case {
        // The level number, one more than the stored index.
        int Level;
        bool Tickets, IgnoreMissions, IgnoreTournament, Name;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {1, true, false, false, true, {"name"}},
        {3, true, false, false, true, {"tickets", "name"}},
        {3, false, false, false, false, {}},
        {5, true, false, false, true, {"tickets", "missions", "name"}},
        {5, false, true, false, false, {}},
        {5, false, false, true, false, {"missions"}},
        {6, false, false, false, false, {}},
        {7, true, false, false, true, {"tickets", "tournament", "name"}},
        {7, false, false, true, false, {}},
        {7, false, true, false, false, {"tournament"}},
        {8, false, false, false, false, {}},
    };
    // The game boots once for all rows, so each row writes the level and all four flags again; the
    // popups of the row before have changed some of them.
    Boot();
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level) + ", tickets " + std::to_string(c.Tickets) +
                     ", missions ignored " + std::to_string(c.IgnoreMissions) + ", tournament ignored " +
                     std::to_string(c.IgnoreTournament) + ", name " + std::to_string(c.Name));
        Swishfall::Services::Storage& record = Record();
        record.LevelIndex.SetValue(c.Level - 1);
        record.ShowInitialTicketsPopup.SetValue(c.Tickets);
        record.IgnoreMissionsUnlockedPopup.SetValue(c.IgnoreMissions);
        record.IgnoreTournamentUnlockedPopup.SetValue(c.IgnoreTournament);
        record.ShowPlayerUsernamePopup.SetValue(c.Name);
        Reload();
        EXPECT_EQ(PopupsInOrder(), c.Expected);
        // Bites only at level 5, since the second half is true at the others. The check for the
        // tournament below works the same way at level 7.
        EXPECT_TRUE(record.IgnoreMissionsUnlockedPopup.Value() || c.Level != 5)
            << "the missions flag is set as its popup opens";
        EXPECT_TRUE(record.IgnoreTournamentUnlockedPopup.Value() || c.Level != 7);
    }
}

TEST_F(PopupsFlowTest, TheMissionsPopupsYesOpensTheMissionsScreenAndItIsNotShownAgain) {
    AnswerMissionsPopup(true);
}

TEST_F(PopupsFlowTest, TheMissionsPopupsNoJustClosesItAndItIsNotShownAgain) {
    AnswerMissionsPopup(false);
}

TEST_F(PopupsFlowTest, TheTournamentPopupsYesEntersTheTournamentOnce) {
    Boot([](Swishfall::Services::Storage& record) {
        record.LevelIndex.SetValue(6);
        record.ShowInitialTicketsPopup.SetValue(false);
        record.ShowPlayerUsernamePopup.SetValue(false);
    });
    ASSERT_TRUE(RunUntil([this] { return Game().TournamentUnlockPopup() != nullptr; }));
    // Kept because Game() returns a different state once the tournament has taken over; comparing
    // addresses shows which of the two is current.
    Swishfall::GameStates::GameState& regular = Game();
    regular.TournamentUnlockPopup()->AgreeButton().Press();
    // A second answer in the same frame counts for nothing.
    regular.TournamentUnlockPopup()->AgreeButton().Press();
    // The popup goes at the end of the frame, while the fade to the tournament has only begun.
    engine.RunFrames(1);
    EXPECT_EQ(&Game(), &regular);
    EXPECT_EQ(regular.TournamentUnlockPopup(), nullptr);
    EXPECT_TRUE(Record().IgnoreTournamentUnlockedPopup.Value());
    ASSERT_TRUE(RunUntil([this] { return entry->Tournament().Popup() != nullptr; }));
    // The cast to the base class makes both sides pointers to the same type, so they are equal
    // only if the tournament is now the current game.
    EXPECT_EQ(&Game(), static_cast<Swishfall::GameStates::GameState*>(&entry->Tournament()));
}

TEST_F(PopupsFlowTest, TheNamePopupStoresTheNameByTheRuleAndAsksOnlyUntilItIsSaved) {
    Boot();
    ASSERT_TRUE(RunUntil([this] { return Game().NamePopup() != nullptr; }));
    EXPECT_TRUE(Game().NamePopup()->SaveButton().AnswersBack);
    // Leaving the level unanswered asks again next time.
    Reload();
    // The popup was left unanswered, so its flag is still set and it opens again on the second
    // load.
    ASSERT_NE(Game().NamePopup(), nullptr);
    Game().NamePopup()->Field().SetText("  小明 Lee  ");
    Game().NamePopup()->SaveButton().Press();
    RunSeconds(0.1F);
    EXPECT_EQ(Game().NamePopup(), nullptr);
    // Spaces at both ends are dropped while the one inside the name stays.
    EXPECT_EQ(Record().Username.Value(), "小明 Lee");
    EXPECT_FALSE(Record().ShowPlayerUsernamePopup.Value());
    EXPECT_EQ(Game().LevelContext()->PlayerInfo.Name->Value(), "小明 Lee") << "the panel shows it at once";
    Reload();
    EXPECT_EQ(Game().NamePopup(), nullptr);
}

TEST_F(PopupsFlowTest, TheProfilesChoiceShowsOnThePlayersPanelAtOnceAndStaysForTheNextLevel) {
    Boot([](Swishfall::Services::Storage& record) { record.ShowPlayerUsernamePopup.SetValue(false); });
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    Game().InGameScreen()->Parts().PlayerProfileButton->Press();
    ASSERT_NE(Game().PlayerInfoScreen(), nullptr);
    Swishfall::UI::Views::PlayerInfoScreenView& profile = *Game().PlayerInfoScreen();
    // Panel 0 holds the avatars.
    Swishfall::UI::Views::SkinsShopTabPanelView& avatars = *profile.Parts().TabControlView->Panel(0);
    avatars.Slots()[1]->Parts().SelectButton->Press();  // the cat, owned from the start
    // The name is typed with spaces around it and is expected as "Lee" once the screen has closed.
    profile.Parts().NameInputField->SetText(" Lee ");
    profile.Parts().CloseButton->Press();
    RunSeconds(0.1F);
    // The expected picture is looked up in the catalog, so the test follows the config if the icon
    // changes.
    const auto* cat = catalog->SkinsConfig().FindAvatar("avatar_cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(Record().AvatarSkinId.Value(), "avatar_cat");
    EXPECT_EQ(Game().LevelContext()->PlayerInfo.Avatar->Value(), cat->Icon()) << "the panel shows it at once";
    EXPECT_EQ(Game().LevelContext()->PlayerInfo.Name->Value(), "Lee");
    EXPECT_EQ(Game().PlayerInfoScreen(), nullptr);
    Reload();
    // Read through Game() again, so the value comes from the next level's context and shows that
    // the choice outlives the load.
    EXPECT_EQ(Game().LevelContext()->PlayerInfo.Avatar->Value(), cat->Icon());
}

/*
 * Plays the real game flow from the menu into the skins shop and back, and compares what the
 * showcase wears, what the storage record keeps and what the next duel's player wears. A test
 * boots first, then opens the shop, and only after that reaches for tabs and slots, because these
 * hang from a view that is null once the shop is left. Tabs are found by index, where 0 holds
 * balls and 1 holds units, and slots by skin id.
 */
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/flow/states/SkinsShopState.h"
#include "core/match/basketball/BallSkinChanger.h"
#include "core/match/basketball/HatSkinChanger.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/UnitSkinChanger.h"
#include "core/match/basketball/UnitSkinsSetter.h"
#include "core/match/scene/ShowcaseScene.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/controls/MainMenuNavButton.h"
#include "ui/controls/TabControlButton.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/skins/SkinShopSlotView.h"
#include "ui/screens/skins/SkinsShopScreenView.h"
#include "ui/screens/skins/SkinsShopTabControlView.h"

namespace {

using namespace SwishfallFlowTests;
using Swishfall::Core::Scenes::ShowcaseScene;

class SkinsShopFlowTest : public FlowFixture {
protected:
    // Level 3, the tickets gift taken, and the street ball owned and worn.
    void BootAtLevelThree(const std::string& ballSkinId = "ball_street") {
        Boot([&ballSkinId](Swishfall::Services::Storage& record) {
            // The index counts from zero, so 2 is level 3.
            record.LevelIndex.SetValue(2);
            record.ShowInitialTicketsPopup.SetValue(false);
            record.BallSkinId.SetValue(ballSkinId);
        });
        // Ownership is kept in the store under the skin's own id, apart from the record, which
        // says which skin is worn. The street ball is owned whatever ballSkinId asks to wear.
        store.SetInt("ball_street", 1);
        ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    }

    Swishfall::GameStates::SkinsShopState& Shop() { return entry->SkinsShop(); }

    void OpenShop() {
        Game().MenuScreen()->Parts().SkinsShopButton->Owner().GetComponent<Platform::UI::Button>()->Press();
        ASSERT_TRUE(RunUntil([this] { return Shop().ShopView() != nullptr; }));
        RunSeconds(0.5F);
    }

    Swishfall::UI::Views::SkinsShopTabPanelView& Tab(std::size_t index) {
        return *Shop().ShopView()->Parts().TabControl->Panel(index);
    }
    void OpenTab(std::size_t index) {
        Tab(index).Parts().Button->Owner().GetComponent<Platform::UI::Button>()->Press();
        RunSeconds(0.5F);
    }
    Swishfall::UI::Views::SkinShopSlotView& Slot(std::size_t tab, const std::string& id) {
        // A slot's object carries its skin id as its name. An id without a slot throws, which
        // GoogleTest reports as a failed test, so callers can use the returned reference without a
        // check.
        for (auto* slot : Tab(tab).Slots()) {
            if (slot->Owner().Name() == id) {
                return *slot;
            }
        }
        throw std::logic_error("no slot " + id);
    }
    // Reads the looks of the duel's player, not of the showcase, so a test can tell whether a skin
    // that was merely tried on reached the match.
    const Swishfall::Core::Basketball::UnitLooks& PlayerLooks() {
        return Game()
            .Player()
            ->Owner()
            .GetComponentInChildren<Swishfall::Core::Basketball::UnitSkinsSetter>(true)
            ->Looks();
    }
};

TEST_F(SkinsShopFlowTest, AVisitShowsTheStoredSkinsHoldsTheBallOnTheBallTabOnlyAndReturnsToADuel) {
    BootAtLevelThree();
    OpenShop();
    EXPECT_EQ(sdk.Interstitials, std::vector<std::string>{"enter_skins_shop_state"});
    EXPECT_EQ(Shop().BallSkinChanger()->SkinId(), "ball_street");
    EXPECT_EQ(Shop().UnitSkinChanger()->SkinId(), "unit_classic");
    EXPECT_TRUE(Shop().Animator()->GetBool(ShowcaseScene::HAS_BALL));
    // The shop opens holding the ball, so the other tabs come first and the ball tab last: the
    // flag has to drop and then come back.
    for (const auto& [tab, holds] : {std::pair{1U, false}, std::pair{2U, false}, std::pair{0U, true}}) {
        OpenTab(tab);
        EXPECT_EQ(Shop().Animator()->GetBool(ShowcaseScene::HAS_BALL), holds) << "tab " << tab;
    }

    // Tried on, not bought: the showcase wears it, the record does not.
    OpenTab(1);
    Slot(1, "unit_mint").Parts().SelectButton->Press();
    EXPECT_EQ(Shop().UnitSkinChanger()->SkinId(), "unit_mint");
    EXPECT_TRUE(Shop().Animator()->IsPlaying(ShowcaseScene::CHANGE));
    EXPECT_EQ(Record().UnitSkinId.Value(), "unit_classic");

    Shop().ShopView()->Parts().ReturnButton->Press();
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    EXPECT_EQ(Shop().ShopView(), nullptr);
    EXPECT_EQ(sdk.Interstitials,
              (std::vector<std::string>{"enter_skins_shop_state", "exit_skins_shop_state"}));
    EXPECT_EQ(PlayerLooks().Unit->SkinId(), "unit_classic") << "the next duel wears the stored unit";
    EXPECT_EQ(PlayerLooks().RealBall->SkinId(), "ball_street");
}

TEST_F(SkinsShopFlowTest, AStoredIdTheCatalogueNoLongerHasShowsTheFirstDefaultAndStaysStored) {
    BootAtLevelThree("ball_from_an_old_version");
    OpenShop();
    EXPECT_EQ(Shop().BallSkinChanger()->SkinId(), "ball_classic");
    EXPECT_EQ(Record().BallSkinId.Value(), "ball_from_an_old_version");
    // Choosing the default ball on purpose stores it.
    Slot(0, "ball_classic").Parts().SelectButton->Press();
    // The showcase already wore this ball as the fallback, so the press has to write the record
    // even though the skin on show stays the same.
    EXPECT_EQ(Record().BallSkinId.Value(), "ball_classic");
}

}  // namespace

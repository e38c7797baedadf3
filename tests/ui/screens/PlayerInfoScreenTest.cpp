/*
 * Checks the player profile screen, with its avatar and frame preview, skin shop tabs, name field
 * and settings switches, against the game's own asset catalogue. Some tests run commands on the
 * view model alone, and others build the view and press its buttons. In both cases the result is
 * read from the catalogue's record: skins and switches are stored at once, while the name waits
 * until the screen closes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/match/AssetsDirectory.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "meta/skins/SkinsConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIBuilder.h"
#include "toolkit/SDK.h"
#include "ui/controls/ActiveInactiveButton.h"
#include "ui/controls/TabControlButton.h"
#include "ui/screens/profile/PlayerInfoScreenView.h"
#include "ui/screens/skins/SkinShopSlotView.h"
#include "ui/screens/skins/SkinsShopTabControlView.h"
#include "ui/screens/skins/SkinsShopTabPanelView.h"

using Swishfall::UI::ViewModels::PlayerInfoScreenViewModel;
using Swishfall::UI::ViewModels::SkinShopSlotViewModel;
using Swishfall::UI::Views::PlayerInfoScreenView;

namespace {

class AdvertSdk final : public Swishfall::Services::SDK {
public:
    void Initialize() override {}
    // The placement is noted whether or not the reward follows, so a test can tell an advert that
    // failed from one that was not asked for.
    void ShowRv(const std::string& placement, std::function<void()> onSuccess) override {
        Placements.push_back(placement);
        if (Grant && onSuccess) {
            onSuccess();
        }
    }
    // Adverts fail until a test turns this on.
    bool Grant = false;
    std::vector<std::string> Placements;
};

// The profile over the game's own catalogue (avatars: smile and cat owned, bear for 120 coins, robot for a
// ticket or an advert; frames: plain owned, gold for 300 coins), on a record in memory.
class PlayerInfoScreenTest : public testing::Test {
protected:
    PlayerInfoScreenTest() {
        engine.Scenes().Register(1, "menu", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        engine.RunFrames(1);
        canvas = &Platform::UI::UIBuilder::CreateCanvas("Screens", 0);
        // A balance of 100 is below both coin prices, 120 for the bear and 300 for the gold frame,
        // so nothing can be bought until a test raises it.
        record.CoinsAmount.SetValue(100);
        record.TicketsAmount.SetValue(0);
    }

    std::shared_ptr<PlayerInfoScreenViewModel> Model() {
        return std::make_shared<PlayerInfoScreenViewModel>(record, sdk, skins, [this] { ++closes; });
    }

    // Tab 0 holds the avatars and tab 1 the frames. A missing id throws, so a change in the
    // catalogue stops the test with the id's name. The reference points into the model and is good
    // only while that model lives.
    SkinShopSlotViewModel& Slot(PlayerInfoScreenViewModel& model, int tab, const std::string& id) {
        for (const auto& slot : model.TabControlViewModel->Panels[static_cast<std::size_t>(tab)]->Slots) {
            if (slot->Config().Id() == id) {
                return *slot;
            }
        }
        throw std::invalid_argument("no slot " + id);
    }

    // The id must exist in the catalogue, because the result of the search is used without a
    // check.
    Swishfall::Meta::IconSpec IconOf(const std::string& avatarId) const {
        return skins.FindAvatar(avatarId)->Icon();
    }

    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random{1};
    // Loaded from the store and random generator above, so it must come after them. The two
    // references below point into the catalogue, so they must come after it and must not be used
    // once it is gone.
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(SwishfallTests::AssetsDirectory(), store, random);
    Swishfall::Services::Storage& record = catalog->Storage();
    const Swishfall::Meta::Skins::SkinsConfig& skins = catalog->SkinsConfig();
    AdvertSdk sdk;
    Platform::Engine engine;
    Platform::UI::Frontend frontend{engine};
    Platform::GameObject* canvas = nullptr;
    int closes = 0;
};

}  // namespace

TEST_F(PlayerInfoScreenTest, ThePreviewStartsFromTheStoredChoiceAndAnUnknownIdShowsTheDefault) {
    record.AvatarSkinId.SetValue("avatar_cat");
    // An id the catalogue does not know. The preview must fall back to the first default frame,
    // while the avatar beside it still follows its stored choice.
    record.FrameSkinId.SetValue("frame_from_an_old_version");
    const auto model = Model();
    EXPECT_EQ(model->Avatar.Value(), IconOf("avatar_cat"));
    EXPECT_EQ(model->Frame.Value(), skins.FirstDefaultFrame().Icon());
    ASSERT_EQ(model->TabControlViewModel->Panels.size(), 2U);
    EXPECT_EQ(model->TabControlViewModel->Panels[0]->Slots.size(), skins.Avatars().size());
    EXPECT_EQ(model->TabControlViewModel->Panels[1]->Slots.size(), skins.Frames().size());
    EXPECT_TRUE(model->TabControlViewModel->Panels[0]->IsActive.Value()) << "the avatars tab comes first";
    EXPECT_FALSE(model->TabControlViewModel->Panels[1]->IsActive.Value());
    EXPECT_TRUE(Slot(*model, 0, "avatar_cat").IsCurrent.Value());
    EXPECT_FALSE(Slot(*model, 0, "avatar_smile").IsCurrent.Value());
}

TEST_F(PlayerInfoScreenTest, ChoosingAndBuyingFollowTheShopsRulesAndAreStoredAtOnce) {
    const auto model = Model();
    // An owned avatar: stored and previewed at once, before the screen closes.
    Slot(*model, 0, "avatar_cat").Select.Execute();
    EXPECT_EQ(record.AvatarSkinId.Value(), "avatar_cat");
    EXPECT_EQ(model->Avatar.Value(), IconOf("avatar_cat"));

    // A coin price above the balance: nothing; at the balance: bought, paid and chosen.
    SkinShopSlotViewModel& gold = Slot(*model, 1, "frame_gold");
    // The price button is shown but cannot be pressed, since 300 coins are asked and 100 are held.
    // The command is still executed below, to show that it checks the balance itself and does not
    // rely on the button being disabled.
    EXPECT_TRUE(gold.IsCoinsButtonActive.Value());
    EXPECT_FALSE(gold.IsCoinsButtonInteractable.Value());
    gold.BuyForCoins.Execute();
    EXPECT_EQ(record.FrameSkinId.Value(), "frame_plain");
    EXPECT_EQ(record.CoinsAmount.Value(), 100);
    SkinShopSlotViewModel& bear = Slot(*model, 0, "avatar_bear");
    // Selecting is not a way around buying: the bear is not owned yet, so the cat stays chosen.
    bear.Select.Execute();
    EXPECT_EQ(record.AvatarSkinId.Value(), "avatar_cat") << "a skin not owned is not chosen";
    // Exactly the price, the lowest balance that is enough. The purchase leaves 0 coins and also
    // selects the bear, without a separate Select.
    record.CoinsAmount.SetValue(120);
    bear.BuyForCoins.Execute();
    EXPECT_EQ(record.CoinsAmount.Value(), 0);
    EXPECT_EQ(record.AvatarSkinId.Value(), "avatar_bear");
    EXPECT_EQ(model->Avatar.Value(), IconOf("avatar_bear"));
    EXPECT_TRUE(bear.IsActive.Value());

    // An advert skin without tickets: the advert; one that fails buys nothing.
    SkinShopSlotViewModel& robot = Slot(*model, 0, "avatar_robot");
    EXPECT_TRUE(robot.IsRvButtonActive.Value());
    robot.BuyForRv.Execute();
    EXPECT_EQ(sdk.Placements, std::vector<std::string>{"skin_for_rv"});
    EXPECT_EQ(record.AvatarSkinId.Value(), "avatar_bear");
    // The same slot is tried again after the failed advert, and this time the reward both buys the
    // robot and chooses it.
    sdk.Grant = true;
    robot.BuyForRv.Execute();
    EXPECT_EQ(record.AvatarSkinId.Value(), "avatar_robot");
    EXPECT_EQ(model->Avatar.Value(), IconOf("avatar_robot"));
    // Choosing and buying leave the screen open.
    EXPECT_EQ(closes, 0);
}

TEST_F(PlayerInfoScreenTest, TheNameIsStoredByTheRuleOnlyWhenTheScreenClosesAndOnce) {
    record.Username.SetValue("Lee");
    PlayerInfoScreenView& view = PlayerInfoScreenView::Build(canvas->GetTransform());
    const auto model = Model();
    view.Initialize(model);
    Platform::UI::InputField& field = *view.Parts().NameInputField;
    EXPECT_EQ(field.GetText(), "Lee");
    // The view model takes the text as typed, spaces included; trimming happens on the way to the
    // record.
    field.SetText("  小明  ");
    EXPECT_EQ(model->Username.Value(), "  小明  ");
    EXPECT_EQ(record.Username.Value(), "Lee") << "typing stores nothing";
    EXPECT_TRUE(view.Parts().CloseButton->AnswersBack);
    view.Parts().CloseButton->Press();
    // The second press must neither store again nor raise the closes count.
    view.Parts().CloseButton->Press();
    EXPECT_EQ(record.Username.Value(), "小明");
    EXPECT_EQ(closes, 1);

    const auto blank = Model();
    // An ordinary and an ideographic space are both blank to the rule, so closing stores the
    // default name over the one saved before.
    blank->Username.SetValue(" \u3000 ");
    blank->Close.Execute();
    EXPECT_EQ(record.Username.Value(), "玩家");
}

TEST_F(PlayerInfoScreenTest, TheScreensSlotsTabsAndSwitchesAnswerTheirPresses) {
    PlayerInfoScreenView& view = PlayerInfoScreenView::Build(canvas->GetTransform());
    view.Initialize(Model());
    // Lets the view run one frame before its tabs and slots are read.
    engine.RunFrames(1);
    auto& tabs = *view.Parts().TabControlView;
    ASSERT_EQ(tabs.PanelCount(), 2U);
    Swishfall::UI::Views::SkinsShopTabPanelView& avatars = *tabs.Panel(0);
    Swishfall::UI::Views::SkinsShopTabPanelView& frames = *tabs.Panel(1);
    EXPECT_TRUE(avatars.Parts().Container->ActiveSelf());
    EXPECT_FALSE(frames.Parts().Container->ActiveSelf());
    ASSERT_EQ(avatars.Slots().size(), skins.Avatars().size());

    avatars.Slots()[1]->Parts().SelectButton->Press();  // the cat, owned from the start
    EXPECT_EQ(record.AvatarSkinId.Value(), "avatar_cat");

    // The tab's own control is not pressed directly; the press goes to the plain button component
    // on the same game object. Opening one panel must close the other.
    frames.Parts().Button->Owner().GetComponent<Platform::UI::Button>()->Press();
    EXPECT_TRUE(frames.Parts().Container->ActiveSelf());
    EXPECT_FALSE(avatars.Parts().Container->ActiveSelf());

    // The current value is read first, so the test requires a flip and does not depend on how the
    // record starts.
    const bool audio = record.AudioEnabled.Value();
    view.Parts().AudioButton->GetButton()->Press();
    EXPECT_EQ(record.AudioEnabled.Value(), !audio);
    const bool vibro = record.VibroEnabled.Value();
    view.Parts().VibroButton->GetButton()->Press();
    EXPECT_EQ(record.VibroEnabled.Value(), !vibro);
}

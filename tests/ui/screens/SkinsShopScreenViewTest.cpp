/*
 * Runs the skins shop against the real asset catalogue on a headless engine, from button press to
 * stored record. The fixture loads the catalogue over an in-memory store and sets up an empty
 * scene; a test sets the coins, opens the screen, presses buttons in the tabs and slots, and reads
 * back the record, the frames and the log of previewed skins. The last test skips the shop screen
 * and puts the same tab control over avatar slots built by hand. The other two also save
 * screenshots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/match/AssetsDirectory.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIParticleBurst.h"
#include "toolkit/SDK.h"
#include "ui/controls/ActiveInactiveButton.h"
#include "ui/controls/TabControlButton.h"
#include "ui/screens/skins/SkinShopSlotView.h"
#include "ui/screens/skins/SkinsShopScreenView.h"
#include "ui/screens/skins/SkinsShopTabControlView.h"

namespace {

using namespace Swishfall::UI;
using SwishfallTests::AssetsDirectory;

// Adverts do nothing here: ShowRv drops its callback, so no reward is granted and purchases in
// these tests go through coins.
class NoAdverts final : public Swishfall::Services::SDK {
public:
    void Initialize() override {}
    void ShowRv(const std::string&, std::function<void()>) override {}
};

class SkinsShopScreenViewTest : public testing::Test {
protected:
    Platform::MemoryKeyValueStore store;
    // The fixed seed gives every run the same random sequence.
    Platform::RandomGenerator random{1};
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(AssetsDirectory(), store, random);
    // Refers to the storage reached through the catalogue, so it is declared after `catalog`,
    // which has to be loaded before this initializer runs.
    Swishfall::Services::Storage& record = catalog->Storage();
    NoAdverts sdk;
    // Outlive the screen, which goes with the engine.
    DevUtilities::Reactivity::ReactiveProperty<int> tab{0};
    // Skin ids in the order the setters were called; skins of different kinds share this one log.
    std::vector<std::string> previews;
    Platform::Engine engine;
    Platform::UI::Frontend frontend{engine};

    // Leaves the screen unbuilt so that a test can set the balance before calling Open.
    void SetUp() override {
        engine.Scenes().Register(1, "shop", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        engine.RunFrames(1);
    }

    // Binds the view to the fixture's record, catalogue and tab index. The three setters capture
    // the fixture and write to `previews`, which is why that list has to outlive the engine's
    // objects. Two frames run before the view is handed to the test.
    Views::SkinsShopScreenView& Open() {
        Platform::GameObject& canvas = Platform::UI::UIBuilder::CreateCanvas("Screens", 0);
        auto& view = Views::SkinsShopScreenView::Build(canvas.GetTransform());
        view.Initialize(std::make_shared<ViewModels::SkinsShopScreenViewModel>(
            record, sdk, [] {}, catalog->SkinsConfig(),
            [this](const auto& skin) { previews.push_back(skin.Id()); },
            [this](const auto& skin) { previews.push_back(skin.Id()); },
            [this](const auto& skin) { previews.push_back(skin.Id()); }, tab));
        engine.RunFrames(2);
        return view;
    }

    static void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(Platform::Screenshot(name, &error)) << error;
    }
};

TEST_F(SkinsShopScreenViewTest, EachTabShowsItsSkinsInCatalogueOrderAndOnlyTheCurrentTabIsShown) {
    record.CoinsAmount.SetValue(200);
    Views::SkinsShopScreenView& view = Open();
    const Views::SkinsShopTabControlView& tabs = *view.Parts().TabControl;
    ASSERT_EQ(tabs.PanelCount(), 3U);
    const std::size_t counts[] = {catalog->SkinsConfig().BallSkins().size(),
                                  catalog->SkinsConfig().UnitSkins().size(),
                                  catalog->SkinsConfig().HatSkins().size()};
    const char* shots[] = {"skins_shop_balls.png", "skins_shop_units.png", "skins_shop_hats.png"};
    for (std::size_t i = 0; i < 3; ++i) {
        Views::SkinsShopTabPanelView& panel = *tabs.Panel(i);
        ASSERT_EQ(panel.Slots().size(), counts[i]) << "tab " << i;
        // Every grid is put at the bottom (0), so the later check for 1, the top, passes only if
        // the switch itself scrolls it back.
        panel.Parts().ScrollRect->SetVerticalNormalizedPosition(0.0F);
    }
    // Away from the ball tab and back, so every tab comes into view by a switch.
    for (const std::size_t i : {1U, 2U, 0U}) {
        tabs.Panel(i)->Parts().Button->Owner().GetComponent<Platform::UI::Button>()->Press();
        engine.RunFrames(1);
        EXPECT_EQ(tab.Value(), static_cast<int>(i));
        for (std::size_t j = 0; j < 3; ++j) {
            // Checks all three pages after each switch, nine combinations in all, so a page left
            // open behind the new one is caught.
            EXPECT_EQ(tabs.Panel(j)->Parts().Container->ActiveSelf(), i == j)
                << "tab " << i << ", page " << j;
        }
        EXPECT_FLOAT_EQ(tabs.Panel(i)->Parts().ScrollRect->VerticalNormalizedPosition(), 1.0F)
            << "a tab comes into view at the top of its grid";
        Shot(shots[i]);
    }
    const auto& ballSlots = tabs.Panel(0)->Slots();
    EXPECT_EQ(ballSlots[1]->Parts().CoinsButtonText->GetText(),
              std::to_string(catalog->SkinsConfig().BallSkins()[1].CoinsCost()));
}

TEST_F(SkinsShopScreenViewTest, BuyingFromTheGridPaysSelectsAndMovesTheFrame) {
    record.CoinsAmount.SetValue(150);
    Views::SkinsShopScreenView& view = Open();
    Views::SkinsShopTabPanelView& balls = *view.Parts().TabControl->Panel(0);
    Views::SkinShopSlotView& classic = *balls.Slots()[0];
    Views::SkinShopSlotView& street = *balls.Slots()[1];
    Views::SkinShopSlotView& lime = *balls.Slots()[2];
    // The price equals the starting balance, which makes this the edge case where the purchase
    // leaves exactly 0.
    ASSERT_EQ(street.Parts().CoinsButtonText->GetText(), "150") << "the street ball, second in the catalogue";
    EXPECT_TRUE(classic.Parts().SelectionFrame->ActiveSelf());
    EXPECT_TRUE(street.Parts().PriceButton->Owner().ActiveSelf());

    // Tried first, while all 150 coins are still there: a refused purchase must take nothing, and
    // the single entry in the log below shows that it previewed nothing either.
    lime.Parts().PriceButton->GetButton()->Press();
    EXPECT_EQ(record.CoinsAmount.Value(), 150) << "250 is more than the balance";
    street.Parts().PriceButton->GetButton()->Press();
    engine.RunFrames(1);
    EXPECT_EQ(record.CoinsAmount.Value(), 0);
    EXPECT_EQ(record.BallSkinId.Value(), "ball_street");
    EXPECT_EQ(previews, std::vector<std::string>{"ball_street"});
    EXPECT_FALSE(street.Parts().PriceButton->Owner().ActiveSelf());
    EXPECT_TRUE(street.Parts().SelectionFrame->ActiveSelf());
    EXPECT_FALSE(classic.Parts().SelectionFrame->ActiveSelf());
    EXPECT_TRUE(street.Parts().PurchaseBurst->IsPlaying()) << "a purchase shows";
    EXPECT_FALSE(street.Parts().LockIcon->ActiveSelf());
    EXPECT_EQ(street.Parts().StatusText->GetText(), "使用中");
    EXPECT_EQ(classic.Parts().StatusText->GetText(), "已拥有");
    EXPECT_FALSE(lime.Parts().PurchaseBurst->IsPlaying());
    Shot("skins_shop_bought.png");

    // Trying on a skin that is not owned runs the setter and shows the preview frame, but the
    // stored id stays "ball_street".
    lime.Parts().SelectButton->Press();
    EXPECT_EQ(previews.back(), "ball_lime") << "a skin not owned is tried on";
    EXPECT_TRUE(lime.Parts().PreviewFrame->ActiveSelf());
    EXPECT_EQ(record.BallSkinId.Value(), "ball_street");
    // The classic ball is owned, so this press stores it as the selection and also ends the
    // preview on the lime one.
    classic.Parts().SelectButton->Press();
    EXPECT_EQ(record.BallSkinId.Value(), "ball_classic");
    EXPECT_EQ(previews, (std::vector<std::string>{"ball_street", "ball_lime", "ball_classic"}));
    EXPECT_FALSE(lime.Parts().PreviewFrame->ActiveSelf());
}

// The profile's avatars reuse the tab and slot pieces with their own slot: the faint picture always, the
// full one only once owned.
TEST_F(SkinsShopScreenViewTest, TheProfileSlotShowsTheFullPictureOnlyWhenOwned) {
    const auto& avatars = catalog->SkinsConfig().Avatars();
    std::vector<std::shared_ptr<ViewModels::SkinShopSlotViewModel>> slots;
    for (const auto& avatar : avatars) {
        slots.push_back(std::make_shared<ViewModels::SkinShopSlotViewModel>(
            record, sdk, avatar, record.AvatarSkinId,
            [this](const auto& skin) { previews.push_back(skin.Id()); }));
    }
    Platform::GameObject& canvas = Platform::UI::UIBuilder::CreateCanvas("Screens", 0);
    // The last entry of the tab's description names the slot builder, which makes the control fill
    // its grid with profile slots. The tab has index 0, the value `tab` starts with, so its page
    // is open from the beginning.
    auto& tabs = Views::SkinsShopTabControlView::Build(
        canvas.GetTransform(), Platform::UI::Layout::At({0.5F, 1.0F}, {0.0F, -100.0F}, {1000.0F, 130.0F}),
        Platform::UI::Layout::Fill(20.0F, 20.0F, 20.0F, 260.0F),
        {{"Avatars",
          nullptr,
          "Avatars",
          {0.0F, 0.0F},
          {300.0F, 130.0F},
          3,
          &Views::ProfileShopSlotView::Build}});
    tabs.Initialize(std::make_shared<ViewModels::SkinsShopTabControlViewModel>(
        std::vector{std::make_shared<ViewModels::SkinsShopTabPanelViewModel>(0, tab, slots)}));
    engine.RunFrames(1);
    const auto views = tabs.Panel(0)->Slots();
    ASSERT_EQ(views.size(), avatars.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The cast throws std::bad_cast, and so fails the test, if the control built some other
        // kind of slot.
        const auto& slot = dynamic_cast<const Views::ProfileShopSlotView&>(*views[i]);
        EXPECT_TRUE(slot.TransparentIconImage().Owner().ActiveSelf()) << avatars[i].Id();
        EXPECT_EQ(slot.Parts().IconImage->Owner().ActiveSelf(), avatars[i].IsPurchased()) << avatars[i].Id();
    }
    record.CoinsAmount.SetValue(1000);
    const std::size_t bear = 2;
    // The bear must start unowned, or its full picture would be showing already and the press
    // below would prove nothing.
    ASSERT_FALSE(avatars[bear].IsPurchased());
    views[bear]->Parts().PriceButton->GetButton()->Press();
    EXPECT_TRUE(views[bear]->Parts().IconImage->Owner().ActiveSelf());
    EXPECT_EQ(record.AvatarSkinId.Value(), avatars[bear].Id());
    EXPECT_EQ(previews, std::vector<std::string>{avatars[bear].Id()});
}

}  // namespace

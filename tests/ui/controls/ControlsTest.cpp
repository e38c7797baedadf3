/*
 * Builds single controls on a bare canvas, presses them from code and checks what is shown, called
 * or paid. Adverts go through a fake SDK that only stores the success callback, so a test finishes
 * an advert by calling it and abandons one by dropping it. Toast timing is driven by counted
 * engine frames. The skin reward is tested apart from the canvas, on an in-memory store where a
 * value of 1 under a skin's id means that it is owned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/match/TestRecord.h"
#include "meta/skins/SkinsConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "toolkit/SDK.h"
#include "ui/controls/ActiveInactiveButton.h"
#include "ui/controls/AdvertNotReadyToast.h"
#include "ui/controls/CounterRewardHandler.h"
#include "ui/controls/MainMenuNavButton.h"
#include "ui/controls/RandomUnitSkinsRewardHandler.h"
#include "ui/controls/ShopRvButton.h"
#include "ui/controls/TabControlButton.h"

using namespace Swishfall::UI::Controls;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

// Plays the player at the advert: the test decides whether it is watched.
class FakeSdk final : public Swishfall::Services::SDK {
public:
    // Nothing is paid here. The callback waits in Pending until the test calls it, and a later
    // request replaces it.
    void ShowRv(const std::string& placement, std::function<void()> onSuccess) override {
        Placements.push_back(placement);
        Pending = std::move(onSuccess);
    }
    bool IsRvReady() override { return Ready; }
    bool Ready = true;
    std::vector<std::string> Placements;
    std::function<void()> Pending;
};

class ControlsTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    Platform::GameObject* canvas = nullptr;

    void SetUp() override {
        // Scene 1 has an empty builder, so it brings no objects of its own. One test loads it a
        // second time to imitate a change of screen.
        engine.Scenes().Register(1, "test", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        canvas = &UIBuilder::CreateCanvas("Canvas", 0);
    }

    // Buttons get the same centred rectangle and would overlap, which does not matter because
    // tests call Press directly instead of pointing at a position.
    Platform::UI::Button& Button(const char* name) {
        return UIBuilder::CreateButton(canvas->GetTransform(), name, Layout::Centre({200.0F, 100.0F}),
                                       UIStyle::PRIMARY, name);
    }
    Platform::GameObject& Child(Platform::UI::Button& button, const char* name) {
        return UIBuilder::CreateWidget(button.GetTransform(), name, Layout::Fill());
    }
};

Swishfall::Meta::Skins::UnitSkinConfig UnitSkin(Platform::IKeyValueStore& store, const std::string& id,
                                                bool owned) {
    using namespace Swishfall::Meta::Skins;
    return UnitSkinConfig(SkinConfig(store, id, {"unit", {}}, Currency::Coins, 100, owned), {}, {});
}

// Makes the smallest catalogue these tests need: one default unit skin owned from the start, the
// given ids as unit skins not yet owned, and a single owned entry in each other category.
Swishfall::Meta::Skins::SkinsConfig Catalogue(Platform::IKeyValueStore& store,
                                              const std::vector<std::string>& unitIds) {
    using namespace Swishfall::Meta::Skins;
    std::vector<UnitSkinConfig> units{UnitSkin(store, "unit_default", true)};
    for (const std::string& id : unitIds) {
        units.push_back(UnitSkin(store, id, false));
    }
    return SkinsConfig(
        {BallSkinConfig(SkinConfig(store, "ball", {"basketball", {}}, Currency::Coins, 0, true), {},
                        "basketball")},
        std::move(units),
        {HatSkinConfig(SkinConfig(store, "hat", {"no_hat", {}}, Currency::Coins, 0, true), {})},
        {SkinConfig(store, "avatar", {"smile", {}}, Currency::Coins, 0, true)},
        {SkinConfig(store, "frame", {"ring", {}}, Currency::Coins, 0, true)});
}

}  // namespace

TEST_F(ControlsTest, ANavigationButtonShowsItsLockAndAlertByItsState) {
    Platform::UI::Button& button = Button("Missions");
    Platform::GameObject& lock = Child(button, "Lock");
    Platform::GameObject& alert = Child(button, "Alert");
    auto& nav = button.Owner().AddComponent<MainMenuNavButton>(button, &lock, &alert);
    std::vector<std::string> log;
    // Notes whether the alert is still visible at the moment the handler runs, which a check after
    // the press could not tell.
    nav.Clicked.Subscribe([&] { log.push_back(alert.ActiveSelf() ? "clicked with alert" : "clicked"); });

    nav.SetActiveState(false);
    nav.SetAlert(true);
    EXPECT_TRUE(lock.ActiveSelf());
    EXPECT_FALSE(alert.ActiveSelf());  // an inactive button shows no alert
    button.Press();
    EXPECT_TRUE(log.empty());  // and ignores presses

    nav.SetActiveState(true);
    // The alert is set again after activation, so the test does not depend on whether a request
    // made while inactive is remembered.
    nav.SetAlert(true);
    EXPECT_FALSE(lock.ActiveSelf());
    EXPECT_TRUE(alert.ActiveSelf());
    button.Press();
    EXPECT_EQ(log, std::vector<std::string>{"clicked"});  // the mark goes before the handlers run
}

TEST_F(ControlsTest, TabAndActiveInactiveButtonsPassTheirClicksOn) {
    Platform::UI::Button& tabButton = Button("Tab");
    Platform::GameObject& background = Child(tabButton, "Active");
    auto& tab = tabButton.Owner().AddComponent<TabControlButton>(tabButton, &background);
    int tabClicks = 0;
    const int id = tab.SubscribeClicked([&] { ++tabClicks; });
    // Only the background is switched off. Unlike the navigation button, an inactive tab still
    // passes on its click, since that is how it gets selected.
    tab.SetActive(false);
    EXPECT_FALSE(background.ActiveSelf());
    tabButton.Press();
    // The second press comes after the handler is removed, so two presses give a count of 1.
    tab.UnsubscribeClicked(id);
    tabButton.Press();
    EXPECT_EQ(tabClicks, 1);

    Platform::UI::Button& toggleButton = Button("Toggle");
    auto* image = toggleButton.Owner().GetComponent<Platform::UI::Image>();
    auto& toggle = toggleButton.Owner().AddComponent<ActiveInactiveButton>(
        image, Platform::UI::Icons::Check(), Platform::UI::Icons::Close());
    EXPECT_EQ(toggle.GetButton(), &toggleButton);  // found on its own object
    toggle.SetSpriteActive(false);
    EXPECT_EQ(image->Sprite, Platform::UI::Icons::Close());
    toggle.SetSpriteActive(true);
    EXPECT_EQ(image->Sprite, Platform::UI::Icons::Check());
    int toggles = 0;
    toggle.SubscribeClicked([&] { ++toggles; });
    toggleButton.Press();
    EXPECT_EQ(toggles, 1);
}

TEST_F(ControlsTest, AShopAdvertButtonPaysItsPrizeOnlyForAWatchedAdvert) {
    SwishfallTests::TestRecord record;
    FakeSdk sdk;
    Platform::UI::Button& button = Button("FreeCoins");
    auto& shop = button.Owner().AddComponent<ShopRvButton>(
        button,
        std::vector<std::shared_ptr<IRewardHandler>>{CounterRewardHandler::Coins(record.Storage, 100),
                                                     CounterRewardHandler::Tickets(record.Storage, 2)});
    // The SDK is handed over after the component is created, so this has to happen before the
    // first press.
    shop.Construct(sdk);

    button.Press();
    EXPECT_EQ(sdk.Placements, std::vector<std::string>{"shop_rv_product"});
    sdk.Pending = nullptr;  // closed early: nothing
    EXPECT_EQ(record.Storage.CoinsAmount.Value(), 0);

    button.Press();
    // The shop closes before the advert ends; the prize is still paid.
    auto success = sdk.Pending;
    Platform::GameObject::Destroy(button.Owner());
    engine.RunFrames(1);
    success();
    // Exactly 100 after two requests shows that the abandoned advert paid nothing. One success
    // runs both handlers, hence the 2 tickets.
    EXPECT_EQ(record.Storage.CoinsAmount.Value(), 100);
    EXPECT_EQ(record.Storage.TicketsAmount.Value(), 2);
}

TEST_F(ControlsTest, AShopAdvertButtonPressedBeforeTheAdvertIsReadySaysSoForAMoment) {
    SwishfallTests::TestRecord record;
    FakeSdk sdk;
    Platform::UI::Button& button = Button("FreeCoins");
    Platform::GameObject& toast = UIBuilder::CreateWidget(canvas->GetTransform(), "Toast", Layout::Fill());
    // Hidden by hand first, so that a visible toast later can only come from the press.
    toast.SetActive(false);
    auto& shop = button.Owner().AddComponent<ShopRvButton>(
        button,
        std::vector<std::shared_ptr<IRewardHandler>>{CounterRewardHandler::Coins(record.Storage, 100)});
    shop.Construct(sdk);
    shop.SetNotReadyToast(&toast);

    button.Press();
    EXPECT_FALSE(toast.ActiveSelf()) << "a ready advert just plays";
    sdk.Ready = false;
    button.Press();
    EXPECT_TRUE(toast.ActiveSelf());
    EXPECT_EQ(sdk.Placements.size(), 2U) << "the request still goes out";
    // Stops 10 frames before the end of the toast's time, and the next run goes 10 frames past it.
    // The margin on both sides keeps the check from depending on the exact frame.
    engine.RunFrames(static_cast<int>(ShopRvButton::TOAST_SECONDS * 60.0F) - 10);
    EXPECT_TRUE(toast.ActiveSelf());
    engine.RunFrames(20);
    EXPECT_FALSE(toast.ActiveSelf());
}

TEST_F(ControlsTest, AnAdvertAskedForBeforeOneIsReadyShowsTheToastThroughASceneLoad) {
    FakeSdk sdk;
    EXPECT_TRUE(AdvertNotReadyToast::SayIfNotReady(sdk));
    EXPECT_EQ(AdvertNotReadyToast::Showing(), nullptr) << "a ready advert just plays";

    sdk.Ready = false;
    // The result tells whether an advert is ready: true leaves the screen alone, false means that
    // the toast was shown.
    EXPECT_FALSE(AdvertNotReadyToast::SayIfNotReady(sdk));
    ASSERT_NE(AdvertNotReadyToast::Showing(), nullptr);
    // The press often closes a popup or changes the screen; the toast stays to be read.
    engine.Scenes().LoadScene(1);
    engine.RunFrames(static_cast<int>(AdvertNotReadyToast::SHOW_SECONDS * 60.0F) - 20);
    ASSERT_NE(AdvertNotReadyToast::Showing(), nullptr);
    // A second press starts its time over instead of stacking a second toast.
    AdvertNotReadyToast::Show();
    // With N frames of show time, N - 20 have passed before the second Show and N - 10 after it.
    // That is 2N - 30 since the first, so the toast is still up only because its time was
    // restarted. The last 20 frames take it to N + 10 after the restart.
    engine.RunFrames(static_cast<int>(AdvertNotReadyToast::SHOW_SECONDS * 60.0F) - 10);
    EXPECT_NE(AdvertNotReadyToast::Showing(), nullptr);
    engine.RunFrames(20);
    EXPECT_EQ(AdvertNotReadyToast::Showing(), nullptr);
}

TEST(RandomUnitSkinsRewardHandlerTest, UnlocksSkinsNotOwnedYetWithoutRepeats) {
    struct Case {
        // Count is the number of skins asked for, AlreadyOwned marks that many ids from the front
        // of the list, and NewlyOwned is the expected gain.
        int Count;
        std::size_t AlreadyOwned;
        std::size_t NewlyOwned;
    };
    // The gain is limited by what is left of the four skins: asking for 10 gives 4, and asking for
    // 3 with 2 owned gives 2. Zero and negative counts give nothing.
    const Case cases[] = {{2, 0, 2}, {10, 0, 4}, {3, 2, 2}, {0, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        Platform::MemoryKeyValueStore store;
        const std::vector<std::string> ids{"red", "green", "gold", "ghost"};
        auto skins = Catalogue(store, ids);
        for (std::size_t i = 0; i < c.AlreadyOwned; ++i) {
            // Ownership is written after the catalogue is built, so the handler has to respect
            // what the store holds by then.
            store.SetInt(ids[i], 1);
        }
        // The fixed seed makes runs repeatable. The checks count skins and do not depend on which
        // ones are drawn.
        Platform::RandomGenerator dice(7);
        RandomUnitSkinsRewardHandler(skins, store, c.Count, dice).Handle();
        std::size_t owned = 0;
        for (const std::string& id : ids) {
            owned += store.GetInt(id, 0) == 1 ? 1 : 0;
        }
        // A repeated draw would show up here: if both picks of the first case were "red", the gain
        // would be 1 instead of 2.
        EXPECT_EQ(owned - c.AlreadyOwned, c.NewlyOwned) << c.Count;
        EXPECT_FALSE(store.HasKey("unit_default")) << "a skin owned from the start is no prize";
    }
}

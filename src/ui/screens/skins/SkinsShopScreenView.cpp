/*
 * Builds the skins shop screen and connects it to its view model. Build creates the title, the
 * return button, the balances, the two ticket deals, the page card and the tab control, and keeps
 * pointers to those that need binding. DoBindings then ties the buttons to commands and passes the
 * balances panel and the tab control their own view models, which drive everything inside them.
 * Several offsets depend on each other, so the tab bar, page and grids have to be moved together.
 */
#include "ui/screens/skins/SkinsShopScreenView.h"

#include <vector>

#include "meta/IconSpec.h"
#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/icons/IconSprites.h"
#include "ui/screens/menu/CoinsTicketsPanelView.h"
#include "ui/screens/skins/ShopSprites.h"
#include "ui/screens/skins/SkinShopSlotView.h"
#include "ui/screens/skins/SkinsShopTabControlView.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

// Both heights count up from the bottom edge, in a layout 1920 high. The page and the grids need
// an inset from the top instead, hence 1920 - PAGES_TOP: 1920 - 840 = 1080.
constexpr float TAB_BAR_Y = 850.0F;
constexpr float PAGES_TOP = 840.0F;
// The grids end above the advert banner's strip along the bottom.
constexpr float BANNER_ROOM = 170.0F;

// Returns the text so that a caller can rename its object: each one is created as "Label", and a
// button with several captions needs to tell them apart.
Platform::UI::Text& Caption(Platform::Transform& parent, const Layout& layout, const std::string& text,
                            float size = UIStyle::CAPTION_SIZE) {
    Platform::UI::Text& label =
        UIBuilder::CreateText(parent, "Label", layout, text, size, Platform::Color::White());
    label.Bold = true;
    // A long translation shrinks to fit its box, down to the minimum size, rather than wrapping.
    label.Wrap = false;
    label.BestFit = true;
    label.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    label.RaycastTarget = false;
    UIBuilder::OutlineForColour(label);
    return label;
}

// The colour order matters: main first, accent second.
Meta::IconSpec TabIcon(const char* shape, Meta::Color main, Meta::Color accent) {
    return Meta::IconSpec{shape, {main, accent}};
}

}  // namespace

// The view is added last because its constructor copies `parts`; a pointer filled in after that
// would not reach it.
SkinsShopScreenView& SkinsShopScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "SkinsShopScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    SkinsShopScreenParts parts;

    Platform::UI::Text& title =
        UIBuilder::CreateText(t, "Title", Layout::At({0.5F, 1.0F}, {0.0F, -60.0F}, {560.0F, 120.0F}),
                              Tr("皮肤商店"), UIStyle::TITLE_SIZE, Platform::Color::White());
    title.Bold = true;
    UIBuilder::OutlineForColour(title);

    // The button gets no caption of its own, since its icon and text are placed as separate
    // children below.
    parts.ReturnButton = &UIBuilder::CreateButton(t, "ReturnButton",
                                                  Layout::At({0.0F, 1.0F}, {36.0F, -56.0F}, {230.0F, 130.0F}),
                                                  UIStyle::SECONDARY, "");
    parts.ReturnButton->AnswersBack = true;
    Platform::Transform& back = parts.ReturnButton->Owner().GetTransform();
    UIBuilder::CreateIcon(back, "Icon", Layout::At({0.0F, 0.5F}, {20.0F, 0.0F}, {64.0F, 64.0F}),
                          Platform::UI::Icons::Close());
    // The icon starts at 20 and is 64 wide, ending at 84, so the inset of 90 leaves a gap of 6.
    Caption(back, Layout::Fill(90.0F, 8.0F, 14.0F, 8.0F), Tr("返回"));

    parts.CoinsTicketsPanel = &CoinsTicketsPanelView::Build(t);

    // The two ticket deals flank the showcase: tickets for an advert, and tickets for coins.
    parts.TicketsForRvButton = &UIBuilder::CreateButton(
        t, "TicketsForRvButton", Layout::At({0.0F, 0.0F}, {36.0F, 1060.0F}, {280.0F, 150.0F}),
        UIStyle::TICKETS, "");
    // Two icons 70 wide sit 88 either side of the middle, which leaves 106 between them for the 96
    // wide amount. The hint runs beneath all three.
    Platform::Transform& rv = parts.TicketsForRvButton->Owner().GetTransform();
    UIBuilder::CreateIcon(rv, "AdvertIcon", Layout::Centre({70.0F, 70.0F}, {-88.0F, 18.0F}),
                          Platform::UI::Icons::Advert());
    UIBuilder::CreateIcon(rv, "TicketIcon", Layout::Centre({70.0F, 70.0F}, {88.0F, 18.0F}),
                          Platform::UI::Icons::Ticket());
    // Fixed text: the reward itself is TICKETS_FOR_RV in the view model, so the two must be
    // changed together.
    Caption(rv, Layout::Centre({96.0F, 80.0F}, {0.0F, 18.0F}), "+2");
    Caption(rv, Layout::Centre({250.0F, 44.0F}, {0.0F, -44.0F}), Tr("看广告"), UIStyle::MIN_TEXT_SIZE)
        .Owner()
        .SetName("Hint");

    parts.CoinsForTicketsButton = &UIBuilder::CreateButton(
        t, "CoinsForTicketsButton", Layout::At({1.0F, 0.0F}, {-36.0F, 1060.0F}, {280.0F, 150.0F}),
        UIStyle::COINS, "");
    // The row reads tickets, then coins. It runs from -132 (the ticket icon, -104 - 28) to 132
    // (the coin amount, 84 + 48), leaving 8 free at each end of the 280 wide button.
    Platform::Transform& swap = parts.CoinsForTicketsButton->Owner().GetTransform();
    UIBuilder::CreateIcon(swap, "TicketIcon", Layout::Centre({56.0F, 56.0F}, {-104.0F, 18.0F}),
                          Platform::UI::Icons::Ticket());
    // This amount and the coins below are fixed text too. They have to follow TICKETS_TO_EXCHANGE
    // and COINS_FOR_TICKETS, which the command uses.
    Caption(swap, Layout::Centre({40.0F, 70.0F}, {-60.0F, 18.0F}), "2").Owner().SetName("Tickets");
    UIBuilder::CreateIcon(swap, "CoinIcon", Layout::Centre({56.0F, 56.0F}, {10.0F, 18.0F}),
                          Platform::UI::Icons::Coin());
    Caption(swap, Layout::Centre({96.0F, 70.0F}, {84.0F, 18.0F}), "200").Owner().SetName("Coins");
    Caption(swap, Layout::Centre({250.0F, 44.0F}, {0.0F, -44.0F}), Tr("兑换"), UIStyle::MIN_TEXT_SIZE)
        .Owner()
        .SetName("Hint");

    // The page card the grids sit on; the current tab's button joins it.
    Platform::UI::Image& page = UIBuilder::CreateImage(
        t, "Page", Layout::Fill(18.0F, 0.0F, 18.0F, 1920.0F - PAGES_TOP), Platform::Color::White());
    page.Sprite = ShopSprites::Rounded(Platform::Color::FromBytes(0xF1, 0xF7, 0xFD),
                                       Platform::Color::FromBytes(0xD6, 0xE6, 0xF5), 0.06F);
    page.ShadowColor = Platform::Color(0.02F, 0.06F, 0.15F, 0.3F);
    page.ShadowOffset = {0.0F, 8.0F};
    page.ShadowSoftness = 24.0F;

    // Balls, units, hats: the same order in which the view model lists its panels, so keep the two
    // in step. Tabs 320 wide at -340, 0 and 340 leave gaps of 20 and span -500 to 500, inside the
    // 1040 wide bar. Each tab names the function that builds its slots, and here all three kinds
    // use the same card.
    const std::vector<TabPanelLook> looks = {
        {"Balls",
         IconSprites::Get(TabIcon("basketball", {0xF7, 0x7F, 0x00}, {0x3B, 0x1F, 0x0E})),
         Tr("篮球"),
         {-340.0F, 0.0F},
         {320.0F, 130.0F},
         3,
         &SkinShopSlotView::Build},
        {"Units",
         IconSprites::Get(TabIcon("unit", {0x3A, 0x86, 0xFF}, {0x1D, 0x35, 0x57})),
         Tr("角色"),
         {0.0F, 0.0F},
         {320.0F, 130.0F},
         3,
         &SkinShopSlotView::Build},
        {"Hats",
         IconSprites::Get(TabIcon("cap", {0xE6, 0x39, 0x46}, {0xFF, 0xFF, 0xFF})),
         Tr("帽子"),
         {340.0F, 0.0F},
         {320.0F, 130.0F},
         3,
         &SkinShopSlotView::Build},
    };
    // The grids keep the page's side insets of 18 but start 10 below its top edge. At a height of
    // 1920 that leaves 1920 - 1090 - 170 = 660 for them.
    parts.TabControl = &SkinsShopTabControlView::Build(
        t, Layout::At({0.5F, 0.0F}, {0.0F, TAB_BAR_Y}, {1040.0F, 130.0F}),
        Layout::Fill(18.0F, BANNER_ROOM, 18.0F, 1920.0F - PAGES_TOP + 10.0F), looks);
    return root.AddComponent<SkinsShopScreenView>(parts);
}

// The child views are initialised from here, so they have no view model until this screen is
// bound.
void SkinsShopScreenView::DoBindings() {
    ViewModels::SkinsShopScreenViewModel& vm = *ViewModel;
    _parts.CoinsTicketsPanel->Initialize(vm.CoinsTicketsPanel);
    BindButton(*_parts.ReturnButton, vm.Return);
    BindButton(*_parts.TicketsForRvButton, vm.GetTicketsForRv);
    BindButton(*_parts.CoinsForTicketsButton, vm.ReduceTicketsToCoins);
    // The handler also runs at once, so the button is right from the start and not only after the
    // first change of tickets.
    BindPropertyAndExecute<bool>(vm.CanReduceTicketsToCoins, [this](const bool& can) {
        // Dimmed while the tickets do not cover it; the command checks the balance itself.
        _parts.CoinsForTicketsButton->SetInteractable(can);
    });
    _parts.TabControl->Initialize(vm.TabControlViewModel);
}

}  // namespace Swishfall::UI::Views

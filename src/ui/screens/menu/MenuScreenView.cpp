/*
 * Builds the main menu and connects its controls to the view model. Build collects pointers to the
 * controls and adds the view last; the order of creation there decides what is drawn on top.
 * Binding then splits in two: the navigation buttons and the start area are subscribed once and
 * look up the view model at each press, while the store and ticket buttons are bound to the
 * commands of the view model at hand. Lock, alert and visibility states are handed to the controls
 * at the end of DoBindings.
 */
#include "ui/screens/menu/MenuScreenView.h"

#include <string>

#include "core/match/Constants.h"
#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/MainMenuNavButton.h"
#include "ui/controls/MenuScreenStartDispatcher.h"
#include "ui/screens/icons/ScreenIcons.h"
#include "ui/screens/menu/CoinsTicketsPanelView.h"

namespace Swishfall::UI::Views {

namespace {
constexpr float HINT_PULSE_SCALE = 1.08F;
// The time for one way. The yoyo takes as long to come back, so a full breath lasts 1.8 seconds.
constexpr float HINT_PULSE_SECONDS = 0.9F;
}  // namespace

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

// The level passed in only supplies the number written on the lock. Whether the button is locked
// comes from the view model in DoBindings, so the two have to agree on the level.
Controls::MainMenuNavButton& NavButton(Platform::Transform& parent, const std::string& name, float x,
                                       const std::string& caption, Platform::UI::SpritePtr icon,
                                       int opensAtLevel) {
    // x counts from the middle of the bottom edge. Build uses -340, 0 and 340, which leaves 40
    // units between buttons 300 wide.
    Platform::UI::Button& button = UIBuilder::CreateButton(
        parent, name, Layout::At({0.5F, 0.0F}, {x, 170}, {300, 200}), UIStyle::PRIMARY, "");
    Platform::Transform& t = button.Owner().GetTransform();
    UIBuilder::CreateIcon(t, "Icon", Layout::Centre({90, 90}, {0, 30}), std::move(icon));
    // The lock hides the picture entirely (a picture glimpsed behind the level muddles both) and says when
    // the button opens; the caption stays readable above it.
    Platform::UI::Image& overlay =
        UIBuilder::CreateImage(t, "Locked", Layout::Fill(), Platform::Color(0.08F, 0.1F, 0.16F, 1.0F), 24.0F);
    // The padlock and the level are children of the overlay, so they appear and vanish with it.
    Platform::Transform& locked = overlay.Owner().GetTransform();
    UIBuilder::CreateIcon(locked, "Lock", Layout::Centre({64, 64}, {-80, 30}), Platform::UI::Icons::Lock());
    Platform::UI::Text& opens =
        UIBuilder::CreateText(locked, "OpensAt", Layout::Centre({180, 64}, {40, 30}),
                              Meta::Text::Tr("关卡 {0}", opensAtLevel), UIStyle::BODY_SIZE, UIStyle::COINS);
    UIBuilder::OutlineForColour(opens);
    // Created after the overlay, which is what keeps it on top; made earlier, it would be covered
    // by the opaque lock.
    Platform::UI::Text& label = UIBuilder::CreateText(t, "Caption", Layout::Centre({280, 60}, {0, -55}),
                                                      caption, UIStyle::BODY_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(label);
    // A corner radius of 22 makes the 44-unit square a round dot, and being made last puts it over
    // the rest of the button.
    Platform::UI::Image& alert =
        UIBuilder::CreateImage(t, "Alert", Layout::At({1.0F, 1.0F}, {-20, -20}, {44, 44}),
                               Platform::Color(0.9F, 0.1F, 0.15F, 1.0F), 22.0F);
    // The control gets the overlay and the dot as whole objects; DoBindings later sets the
    // button's state through SetActiveState and SetAlert.
    return button.Owner().AddComponent<Controls::MainMenuNavButton>(button, &overlay.Owner(), &alert.Owner());
}

}  // namespace

MenuScreenView& MenuScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "MenuScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    MenuScreenParts parts;

    // The start area goes first, so every other control is drawn over it and takes its own presses.
    Platform::UI::Image& startArea = UIBuilder::CreateImage(t, "StartArea", Layout::Fill(0, 420, 0, 300),
                                                            Platform::Color(1.0F, 1.0F, 1.0F, 0.0F));
    // The start area has an alpha of 0, so this text is all that shows of it. As its child, the
    // hint also stays beneath the controls made later.
    Platform::UI::Text& hint =
        UIBuilder::CreateText(startArea.Owner().GetTransform(), "Hint", Layout::Centre({900, 120}, {0, -300}),
                              Meta::Text::Tr("点击开始"), UIStyle::TITLE_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(hint);
    // A gentle breathing pulse invites the tap; real time, so it keeps its pace whatever the game's speed.
    Platform::Tweening::Tweens::DOScale(hint.Owner().GetTransform(), HINT_PULSE_SCALE, HINT_PULSE_SECONDS)
        .SetEase(Platform::Tweening::Ease::InOutSine)
        .SetLoops(-1, Platform::Tweening::LoopType::Yoyo)
        .SetUpdate(true)
        .SetLink(hint.Owner());
    parts.StartDispatcher = &startArea.Owner().AddComponent<Controls::MenuScreenStartDispatcher>();

    parts.StoreButton =
        &UIBuilder::CreateButton(t, "StoreButton", Layout::At({0.0F, 1.0F}, {40, -330}, {200, 160}),
                                 UIStyle::COINS, Meta::Text::Tr("商店"), UIStyle::BODY_SIZE);
    UIBuilder::CreateIcon(parts.StoreButton->Owner().GetTransform(), "Icon",
                          Layout::At({0.5F, 1.0F}, {0, -22}, {72, 72}), ScreenIcons::Shop());
    // The caption is found by its object name. If the label or its rectangle is missing, the shift
    // is skipped and the button still works.
    if (auto* label = parts.StoreButton->Owner().GetTransform().Find("Label")) {
        // Under the icon rather than over it.
        if (auto* rect = label->Owner().GetComponent<Platform::UI::RectTransform>()) {
            rect->AnchoredPosition.y -= 34.0F;
        }
    }
    // The amount is fixed text here and is not read from the view model, so a different reward
    // needs this caption changed as well.
    parts.TicketsForRvButton =
        &UIBuilder::CreateButton(t, "TicketsForRvButton", Layout::At({1.0F, 1.0F}, {-40, -540}, {320, 120}),
                                 UIStyle::TICKETS, "+2", UIStyle::CAPTION_SIZE);
    UIBuilder::CreateIcon(parts.TicketsForRvButton->Owner().GetTransform(), "AdvertIcon",
                          Layout::At({0.0F, 0.5F}, {60, 0}, {70, 70}), Platform::UI::Icons::Advert());
    // Only the widgets exist at this point; the panel gets its view model from DoBindings.
    parts.CoinsTicketsPanel = &CoinsTicketsPanelView::Build(t);
    parts.MissionsButton = &NavButton(t, "MissionsButton", -340, Meta::Text::Tr("任务"),
                                      Platform::UI::Icons::Check(), Constants::LVL_NUMBER_TO_SHOW_MISSIONS);
    parts.TournamentButton =
        &NavButton(t, "TournamentButton", 0, Meta::Text::Tr("锦标赛"), Platform::UI::Icons::Star(),
                   Constants::LVL_NUMBER_TO_SHOW_TOURNAMENT);
    parts.SkinsShopButton = &NavButton(t, "SkinsShopButton", 340, Meta::Text::Tr("皮肤"),
                                       Platform::UI::Icons::Gift(), Constants::LVL_NUMBER_TO_SHOW_SKINS_SHOP);
    // DoBindings uses the parts without null checks, so all the pointers it needs must be filled
    // in by now.
    return root.AddComponent<MenuScreenView>(parts);
}

void MenuScreenView::DoBindings() {
    // A shortcut for this call only. The handlers below outlive it, so they capture the view and
    // not this pointer.
    ViewModels::MenuScreenViewModel* vm = ViewModel.get();
    // The controls' events live on this view's own children; the handlers go through the current view model,
    // so a second Initialize neither doubles them nor reaches the first view model.
    if (!_controlsSubscribed) {
        _controlsSubscribed = true;
        // The view model is looked up when the press comes; if there is none at that moment, the
        // press does nothing.
        _parts.MissionsButton->Clicked.Subscribe([this] {
            if (ViewModel) {
                ViewModel->OpenMissions.Execute();
            }
        });
        _parts.TournamentButton->Clicked.Subscribe([this] {
            if (ViewModel) {
                ViewModel->OpenTournament.Execute();
            }
        });
        _parts.SkinsShopButton->Clicked.Subscribe([this] {
            if (ViewModel) {
                ViewModel->OpenSkins.Execute();
            }
        });
        // The start area reports through its own event but takes the same route, so a start also
        // goes to whichever view model is current.
        _parts.StartDispatcher->OnStart.Subscribe([this] {
            if (ViewModel) {
                ViewModel->StartGame.Execute();
            }
        });
    }
    // These two stay outside the guard because each binding has to name the commands of the view
    // model just given.
    BindButton(*_parts.StoreButton, vm->OpenShop);
    BindButton(*_parts.TicketsForRvButton, vm->GetTicketsForRv);
    // The nested panel is a view in its own right, so it is initialised with the view model that
    // the menu's one carries for it.
    _parts.CoinsTicketsPanel->Initialize(vm->CoinsTicketsPanel);
    // The store button has no lock overlay, so its whole object is switched on or off. The three
    // navigation buttons take their state through their control, which was given an overlay.
    _parts.StoreButton->Owner().SetActive(vm->ShopButtonActive);
    _parts.MissionsButton->SetActiveState(vm->MissionsButtonActive);
    _parts.TournamentButton->SetActiveState(vm->TournamentButtonActive);
    _parts.SkinsShopButton->SetActiveState(vm->SkinsShopButtonActive);
    _parts.MissionsButton->SetAlert(vm->MissionsAlerted);
    _parts.TournamentButton->SetAlert(vm->TournamentAlerted);
    _parts.SkinsShopButton->SetAlert(vm->SkinsShopAlerted);
}

}  // namespace Swishfall::UI::Views

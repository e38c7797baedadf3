/*
 * Lays out the profile page and ties it to its view model. Building creates the widgets under one
 * root, collects pointers to those needed later and hands them to the view component, which is
 * added last. Binding sends view model values to the previews, the name field and the switch
 * pictures, and sends presses and typed text back. The tabs and the coins panel are views of their
 * own: they receive their parts of the view model here and release them before the base class
 * does.
 */
#include "ui/screens/profile/PlayerInfoScreenView.h"

#include <string>
#include <vector>

#include "meta/IconSpec.h"
#include "meta/skins/SkinConfig.h"
#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/ActiveInactiveButton.h"
#include "ui/screens/IconImage.h"
#include "ui/screens/icons/IconSprites.h"
#include "ui/screens/menu/CoinsTicketsPanelView.h"
#include "ui/screens/profile/NameField.h"
#include "ui/screens/skins/SkinShopSlotView.h"
#include "ui/screens/skins/SkinsShopTabControlView.h"
#include "ui/screens/skins/SkinsShopTabPanelView.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

// Both heights are measured from the bottom of the layout: the tab bar is anchored at 820, just
// above the page, whose top edge is at 810.
constexpr float TAB_BAR_Y = 820.0F;
constexpr float PAGES_TOP = 810.0F;
constexpr float SWITCH_SIZE = 120.0F;
const Platform::Color BACKGROUND = Platform::Color::FromBytes(0xEA, 0xF6, 0xFF);

// Makes the button and its caption as siblings under `parent`, both placed from `x`. For x = -300
// the button spans -360 to -240 and the caption -230 to 30, which clears the second switch,
// starting at 80. Changing a width or the offset of 200 means checking these gaps again.
Controls::ActiveInactiveButton& Switch(Platform::Transform& parent, const char* name, float x,
                                       const std::string& caption, Platform::UI::SpritePtr on,
                                       Platform::UI::SpritePtr off) {
    Platform::UI::Button& button = UIBuilder::CreateButton(
        parent, name, Layout::At({0.5F, 0.0F}, {x, 1070.0F}, {SWITCH_SIZE, SWITCH_SIZE}),
        Platform::Color(0.11F, 0.21F, 0.34F, 0.75F), "");
    // Half the side, 60 of 120, turns the square button into a circle.
    button.Owner().GetComponent<Platform::UI::Image>()->CornerRadius = SWITCH_SIZE * 0.5F;
    Platform::UI::Image& icon =
        UIBuilder::CreateIcon(button.Owner().GetTransform(), "Icon", Layout::Fill(18, 18, 18, 18), on);
    // On one line, shrunk rather than broken when a language's word is long.
    Platform::UI::Text& label =
        UIBuilder::CreateText(parent, std::string(name) + "Caption",
                              Layout::At({0.5F, 0.0F}, {x + 200.0F, 1100.0F}, {260.0F, 60.0F}), caption,
                              UIStyle::BODY_SIZE, UIStyle::DARK_TEXT, Platform::TextAnchor::MiddleLeft);
    label.Wrap = false;
    label.BestFit = true;
    label.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    // The sprites are moved only here, after the icon above has been given `on`; moving it earlier
    // would leave that icon without a picture.
    return button.Owner().AddComponent<Controls::ActiveInactiveButton>(&icon, std::move(on), std::move(off),
                                                                       &button);
}

}  // namespace

// The opaque background has to be created before its siblings, which are drawn over it.
PlayerInfoScreenView& PlayerInfoScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "PlayerInfoScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    PlayerInfoScreenParts parts;
    // Opaque, and it takes presses: the menu under the profile does not react while it is open.
    UIBuilder::CreateImage(t, "Background", Layout::Fill(), BACKGROUND);

    UIBuilder::CreateText(t, "Title", Layout::At({0.5F, 1.0F}, {0.0F, -60.0F}, {560.0F, 120.0F}),
                          Tr("个人资料"), UIStyle::TITLE_SIZE);
    parts.CloseButton = &UIBuilder::CreateButton(t, "CloseButton",
                                                 Layout::At({0.0F, 1.0F}, {36.0F, -56.0F}, {130.0F, 130.0F}),
                                                 UIStyle::SECONDARY, "");
    parts.CloseButton->AnswersBack = true;
    UIBuilder::CreateIcon(parts.CloseButton->Owner().GetTransform(), "Icon", Layout::Centre({64.0F, 64.0F}),
                          Platform::UI::Icons::Close());
    parts.CoinsTicketsView = &CoinsTicketsPanelView::Build(t);

    // The chosen avatar in its frame, as the player's panel shows them.
    Platform::UI::Image& frame = UIBuilder::CreateImage(
        t, "FramePreview", Layout::At({0.0F, 0.0F}, {90.0F, 1410.0F}, {300.0F, 300.0F}),
        Platform::Color::White(), 60.0F);
    parts.FramePreviewImage = &frame;
    // A child of the frame image, inset by 24 on each side: in the 300 frame the avatar takes 252,
    // and the frame's edge stays visible around it.
    parts.AvatarPreviewImage =
        &UIBuilder::CreateImage(frame.Owner().GetTransform(), "AvatarPreview", Layout::Fill(24, 24, 24, 24),
                                Platform::Color::White(), 48.0F);

    parts.NameInputField = &NameField::Build(t, Layout::At({0.5F, 0.0F}, {0.0F, 1240.0F}, {900.0F, 130.0F}));

    parts.AudioButton = &Switch(t, "AudioButton", -300.0F, Tr("声音"), Platform::UI::Icons::Sound(),
                                Platform::UI::Icons::SoundOff());
    parts.VibroButton = &Switch(t, "VibroButton", 140.0F, Tr("振动"), Platform::UI::Icons::Vibration(),
                                Platform::UI::Icons::VibrationOff());

    // The page is given as insets from the edges, so its height from the bottom becomes a top
    // inset: 1920 - 810 = 1110.
    Platform::UI::Image& page =
        UIBuilder::CreateImage(t, "Page", Layout::Fill(18.0F, 0.0F, 18.0F, 1920.0F - PAGES_TOP),
                               Platform::Color::FromBytes(0xF1, 0xF7, 0xFD), 40.0F);
    // This is only a backing plate, so it must not catch presses.
    page.RaycastTarget = false;
    // The order has to match the view model's tabs, avatars at 0 and frames at 1, because binding
    // pairs panels by index. The tab buttons, 440 wide at -250 and 250, span -470 to -30 and 30 to
    // 470, which fits the 1040 wide bar with a gap of 60 between them.
    const std::vector<TabPanelLook> looks = {
        {"Avatars",
         IconSprites::Get(Meta::IconSpec{"smile", {{0x8F, 0xD3, 0xFF}, {0xFF, 0xD1, 0x66}}}),
         Tr("头像"),
         {-250.0F, 0.0F},
         {440.0F, 130.0F},
         3,
         &ProfileShopSlotView::Build},
        {"Frames",
         IconSprites::Get(Meta::IconSpec{"ring", {{0xFF, 0xD1, 0x66}}}),
         Tr("头像框"),
         {250.0F, 0.0F},
         {440.0F, 130.0F},
         3,
         &ProfileShopSlotView::Build},
    };
    // The panels start 10 below the page's top edge, at an inset of 1120 instead of 1110.
    parts.TabControlView =
        &SkinsShopTabControlView::Build(t, Layout::At({0.5F, 0.0F}, {0.0F, TAB_BAR_Y}, {1040.0F, 130.0F}),
                                        Layout::Fill(18.0F, 0.0F, 18.0F, 1920.0F - PAGES_TOP + 10.0F), looks);
    // Has to stay last: the view copies `parts`, so a pointer filled in afterwards would not reach
    // it.
    return root.AddComponent<PlayerInfoScreenView>(parts);
}

void PlayerInfoScreenView::DoBindings() {
    ViewModels::PlayerInfoScreenViewModel& vm = *ViewModel;
    BindButton(*_parts.CloseButton, vm.Close);
    // Runs once now, to show the stored choice, and again whenever a slot selection changes the
    // preview property.
    BindPropertyAndExecute<Meta::IconSpec>(vm.Avatar, [this](const Meta::IconSpec& icon) {
        IconImage::Apply(*_parts.AvatarPreviewImage, icon);
    });
    BindPropertyAndExecute<Meta::IconSpec>(
        vm.Frame, [this](const Meta::IconSpec& icon) { IconImage::Apply(*_parts.FramePreviewImage, icon); });
    // The nested views bind to their own parts of the view model; each Initialize here is paired
    // with a Dispose call in this class's Dispose.
    _parts.CoinsTicketsView->Initialize(vm.CoinsTicketsPanel);
    _parts.TabControlView->Initialize(vm.TabControlViewModel);
    // Each slot by its skin's id, so a script or a test can name the one it means.
    const auto& panels = vm.TabControlViewModel->Panels;
    // Panels and slots are matched by position with their view models. Both loops stop at the
    // shorter side, and null entries are skipped, so a difference in counts leaves some names
    // unset rather than reading past an end.
    for (std::size_t i = 0; i < _parts.TabControlView->PanelCount() && i < panels.size(); ++i) {
        SkinsShopTabPanelView* panel = _parts.TabControlView->Panel(i);
        if (panel == nullptr) {
            continue;
        }
        const std::vector<SkinShopSlotView*> slots = panel->Slots();
        for (std::size_t j = 0; j < slots.size() && j < panels[i]->Slots.size(); ++j) {
            if (slots[j] != nullptr) {
                slots[j]->Owner().SetName(panels[i]->Slots[j]->Config().Id());
            }
        }
    }
    // Fills the field at once; on the first binding this happens before the listener below is
    // added.
    BindPropertyAndExecute<std::string>(
        vm.Username, [this](const std::string& name) { _parts.NameInputField->SetText(name); });
    // The field is this view's own child; its handler reaches whichever view model is bound, and the
    // property's equality stops the echo of the binding above.
    if (!_fieldSubscribed) {
        _fieldSubscribed = true;
        _parts.NameInputField->OnValueChanged.AddListener([this](const std::string& text) {
            if (ViewModel) {
                ViewModel->Username.SetValue(text);
            }
        });
    }
    // A press only toggles the setting. The picture follows from the bindings below, so it also
    // stays right when the setting changes by other means.
    BindButton(*_parts.AudioButton->GetButton(), vm.Settings->ToggleAudio);
    BindButton(*_parts.VibroButton->GetButton(), vm.Settings->ToggleVibro);
    BindPropertyAndExecute<bool>(vm.Settings->Audio,
                                 [this](const bool& on) { _parts.AudioButton->SetSpriteActive(on); });
    BindPropertyAndExecute<bool>(vm.Settings->Vibro,
                                 [this](const bool& on) { _parts.VibroButton->SetSpriteActive(on); });
}

void PlayerInfoScreenView::Dispose() {
    // The tabs and the panel borrow this view model's parts; they let go first.
    _parts.TabControlView->Dispose();
    _parts.CoinsTicketsView->Dispose();
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views

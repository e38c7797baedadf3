/*
 * Builds one mission row and keeps it in step with its view model. Build gathers the controls into
 * a parts struct and hands it to the view; DoBindings then fills the fixed texts once and
 * subscribes to the progress and button flags. The view model's OnCollected event starts
 * CollectSequence, which ends by hiding the row and executing OnCollectAnimationPlayed. The
 * content sits in an inner container, apart from the closing burst, so that one can vanish while
 * the other plays.
 */
#include "ui/screens/missions/MissionRowView.h"

#include <string>

#include "meta/gui/GUIExtensions.h"
#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIParticleBurst.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

constexpr Platform::Vector2 ROW_SIZE{880, 280};
constexpr Platform::Vector2 BUTTON_SIZE{250, 120};

// Makes one of the row's three action buttons. They share the same corner and size, so they would
// overlap if shown together; the view model's flags allow at most one at a time. The caption is a
// separate label because the icon takes the left side: 64 for the icon and 140 for the text fit
// within the button's 250.
Platform::UI::Button& ActionButton(Platform::Transform& parent, const std::string& name,
                                   Platform::Color color, const std::string& caption,
                                   Platform::UI::SpritePtr icon) {
    Platform::UI::Button& button = UIBuilder::CreateButton(
        parent, name, Layout::At({1.0F, 0.0F}, {-30, 25}, BUTTON_SIZE), color, "", UIStyle::BODY_SIZE);
    Platform::Transform& t = button.Owner().GetTransform();
    // A null icon is allowed and leaves just the caption.
    if (icon) {
        UIBuilder::CreateIcon(t, "Icon", Layout::At({0.0F, 0.5F}, {22, 0}, {64, 64}), std::move(icon));
    }
    Platform::UI::Text& label =
        UIBuilder::CreateText(t, "Caption", Layout::At({1.0F, 0.5F}, {-15, 0}, {140, 70}), caption,
                              UIStyle::BODY_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(label);
    return button;
}

}  // namespace

MissionRowView& MissionRowView::Build(Platform::Transform& parent, const char* name,
                                      Platform::Vector2 position, Platform::UI::RectTransform* coinsTarget) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, name, Layout::Centre(ROW_SIZE, position));
    Platform::Transform& rootTransform = root.GetTransform();
    MissionRowParts parts;
    Platform::GameObject& inner = UIBuilder::CreateWidget(rootTransform, "Inner", Layout::Fill());
    parts.InnerContainer = &inner;
    Platform::Transform& t = inner.GetTransform();
    UIBuilder::CreateImage(t, "Background", Layout::Fill(), Platform::Color::FromBytes(0xEE, 0xF4, 0xFA),
                           32.0F);

    parts.DescriptionText =
        &UIBuilder::CreateText(t, "Description", Layout::At({0.0F, 1.0F}, {30, -20}, {580, 100}), "",
                               UIStyle::BODY_SIZE, UIStyle::DARK_TEXT, Platform::TextAnchor::MiddleLeft);
    UIBuilder::CreateIcon(t, "CoinIcon", Layout::At({1.0F, 1.0F}, {-200, -45}, {70, 70}),
                          Platform::UI::Icons::Coin());
    parts.RewardText =
        &UIBuilder::CreateText(t, "Reward", Layout::At({1.0F, 1.0F}, {-30, -40}, {160, 80}), "",
                               UIStyle::CAPTION_SIZE, UIStyle::DARK_TEXT, Platform::TextAnchor::MiddleLeft);

    Platform::UI::Image& bar =
        UIBuilder::CreateImage(t, "Progress", Layout::At({0.0F, 0.0F}, {30, 45}, {560, 60}),
                               Platform::Color(0.11F, 0.21F, 0.34F, 0.18F), 30.0F);
    Platform::UI::Image& fill =
        UIBuilder::CreateImage(bar.Owner().GetTransform(), "Fill", Layout::Fill(), UIStyle::PRIMARY, 30.0F);
    // The slider lives on the bar and drives the fill inside it. Without FillRect it would have no
    // rectangle to resize.
    parts.ProgressSlider = &bar.Owner().AddComponent<Platform::UI::Slider>();
    parts.ProgressSlider->FillRect = fill.Owner().GetComponent<Platform::UI::RectTransform>();
    parts.ProgressText = &UIBuilder::CreateText(bar.Owner().GetTransform(), "ProgressText", Layout::Fill(),
                                                "", UIStyle::BODY_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(*parts.ProgressText);

    parts.TicketButton =
        &ActionButton(t, "TicketButton", UIStyle::TICKETS, Tr("完成"), Platform::UI::Icons::Ticket());
    parts.SkipButton =
        &ActionButton(t, "SkipButton", UIStyle::PRIMARY, Tr("跳过"), Platform::UI::Icons::Advert());
    parts.CollectButton =
        &ActionButton(t, "CollectButton", UIStyle::COINS, Tr("领取"), Platform::UI::Icons::Coin());

    // Uses the same layout as the coin icon above, so the coins start from that icon. Move the two
    // together.
    Platform::GameObject& coinsObject =
        UIBuilder::CreateWidget(t, "CoinsFX", Layout::At({1.0F, 1.0F}, {-200, -45}, {70, 70}));
    parts.CoinsFX = &coinsObject.AddComponent<Platform::UI::UIParticleBurst>();
    parts.CoinsFX->Target = coinsTarget;
    // Parented to the root, not to the inner container, because CollectSequence hides the
    // container just before playing this burst.
    Platform::GameObject& completeObject =
        UIBuilder::CreateWidget(rootTransform, "CompleteFX", Layout::Centre({120, 120}));
    parts.CompleteFX = &completeObject.AddComponent<Platform::UI::UIParticleBurst>();
    parts.CompleteFX->ParticleSprite = Platform::UI::Icons::Star();
    // Matches the wait in CollectSequence, so the row is not hidden before the burst has had its
    // time.
    parts.CompleteFX->Duration = COMPLETE_SECONDS;
    return root.AddComponent<MissionRowView>(parts);
}

void MissionRowView::DoBindings() {
    ViewModels::MissionRowViewModel& vm = *ViewModel;
    // The description and reward are plain values fixed when the view model is made, so setting
    // them once is enough; the progress and buttons below can change while the row is shown.
    _parts.DescriptionText->SetText(vm.Description);
    _parts.RewardText->SetText(GUIExtensions::ToUIFormat(vm.RewardAmount));
    BindPropertyAndExecute<std::string>(
        vm.ProgressText, [this](const std::string& text) { _parts.ProgressText->SetText(text); });
    BindPropertyAndExecute<float>(vm.ProgressValue,
                                  [this](const float& value) { _parts.ProgressSlider->SetValue(value); });
    BindButton(*_parts.TicketButton, vm.CompleteWithTicket);
    BindPropertyAndExecute<bool>(vm.IsCompleteButtonActive, [this](const bool& active) {
        _parts.TicketButton->Owner().SetActive(active);
    });
    BindButton(*_parts.CollectButton, vm.Collect);
    BindPropertyAndExecute<bool>(vm.IsCollectButtonActive, [this](const bool& active) {
        _parts.CollectButton->Owner().SetActive(active);
    });
    BindButton(*_parts.SkipButton, vm.Skip);
    BindPropertyAndExecute<bool>(
        vm.IsSkipButtonActive, [this](const bool& active) { _parts.SkipButton->Owner().SetActive(active); });
    // The subscription is kept in a member so that Dispose can end it before the view model is
    // released.
    _collected = vm.OnCollected.SubscribeScoped([this] { StartCoroutine(CollectSequence()); });
    // Undoes what an earlier CollectSequence hid, so a row bound again shows its content. The root
    // follows IsVisible, which keeps a mission that was already collected hidden.
    _parts.InnerContainer->SetActive(true);
    Owner().SetActive(vm.IsVisible);
}

// Takes 1.7 seconds in all: 1.0 for the coins, then 0.7 for the burst. The reward is already paid
// when it starts, so cutting it short loses only the animation and the final command. The binding
// is checked after each wait because ViewModel may by then be another mission's, whose row must
// not be hidden.
Platform::Routine MissionRowView::CollectSequence() {
    // A new binding (or the view's end) silences a sequence still waiting.
    const std::uint64_t binding = BindingId();
    _parts.CoinsFX->Play();
    co_await Platform::WaitForSeconds(COINS_SECONDS);
    if (binding != BindingId()) {
        co_return;
    }
    _parts.InnerContainer->SetActive(false);
    _parts.CompleteFX->Play();
    co_await Platform::WaitForSeconds(COMPLETE_SECONDS);
    if (binding != BindingId()) {
        co_return;
    }
    Owner().SetActive(false);
    ViewModel->OnCollectAnimationPlayed.Execute();
}

// Stops a running sequence and drops the event first, so nothing can start or resume one while the
// base class releases the binding.
void MissionRowView::Dispose() {
    StopAllCoroutines();
    _collected.Reset();
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views

/*
 * Builds the bonus level's offer and binds it to its view model. Build lays the widgets on a
 * shared popup card, keeps pointers to those that change later and hands them to the view it adds
 * to the popup's root. DoBindings then joins the buttons and the ticket count, picks the play
 * button's icon and starts the wait that brings back the close button.
 */
#include "ui/screens/bonus/BonusLevelPopupView.h"

#include <cstdint>

#include "meta/gui/GUIExtensions.h"
#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/PopupCard.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

BonusLevelPopupView& BonusLevelPopupView::Build(Platform::Transform& parent) {
    const PopupCard popup = PopupCard::Build(parent, "BonusLevelPopup", Tr("奖励关卡"), {900, 1060});
    Platform::Transform& card = *popup.Card;
    // A hoop over a pile of coins: what the level is about, at a glance.
    UIBuilder::CreateImage(card, "Glow", Layout::Centre({300, 300}, {0, 150}),
                           UIStyle::COINS.WithAlpha(0.35F), 150.0F);
    UIBuilder::CreateIcon(card, "Gift", Layout::Centre({220, 220}, {0, 165}), Platform::UI::Icons::Gift());
    UIBuilder::CreateIcon(card, "Coin", Layout::Centre({100, 100}, {105, 60}), Platform::UI::Icons::Coin());
    UIBuilder::CreateText(card, "Description", Layout::Centre({800, 120}, {0, -65}),
                          Tr("限时投篮：每一分都变成金币！"), UIStyle::BODY_SIZE);

    BonusLevelPopupParts parts;
    // The rounded panel becomes the parent of its icon and count, so their layouts are relative to
    // it and they move with it.
    Platform::Transform& tickets =
        UIBuilder::CreateImage(card, "Tickets", Layout::Centre({260, 90}, {0, -175}),
                               UIStyle::TICKETS.WithAlpha(0.18F), 45.0F)
            .Owner()
            .GetTransform();
    UIBuilder::CreateIcon(tickets, "Icon", Layout::At({0.0F, 0.5F}, {50, 0}, {70, 70}),
                          Platform::UI::Icons::Ticket());
    // The "0" only stands until the view is bound and the real count replaces it.
    parts.TicketsText = &UIBuilder::CreateText(tickets, "Text", Layout::Centre({140, 80}, {35, 0}), "0",
                                               UIStyle::CAPTION_SIZE, UIStyle::TICKETS);

    parts.PlayButton = &popup.AddButton("PlayButton", {0, -330}, {620, 170}, Tr("开始"), true);
    Platform::Transform& play = parts.PlayButton->Owner().GetTransform();
    // Both icons share one spot on the play button; DoBindings leaves just one of them active.
    parts.TicketIcon = &UIBuilder::CreateIcon(play, "TicketIcon", Layout::At({0.0F, 0.5F}, {85, 0}, {95, 95}),
                                              Platform::UI::Icons::Ticket())
                            .Owner();
    parts.RvIcon = &UIBuilder::CreateIcon(play, "RvIcon", Layout::At({0.0F, 0.5F}, {85, 0}, {95, 95}),
                                          Platform::UI::Icons::Advert())
                        .Owner();

    // The card is 900 by 1060, so its corner lies at (450, 530) from the centre. This button
    // reaches 370 + 55 = 425 across and 450 + 55 = 505 up, which leaves 25 units to both edges.
    parts.CloseButton = &popup.AddButton("CloseButton", {370, 450}, {110, 110}, "", false);
    parts.CloseButton->AnswersBack = true;
    UIBuilder::CreateIcon(parts.CloseButton->Owner().GetTransform(), "Icon", Layout::Centre({60, 60}),
                          Platform::UI::Icons::Close());
    return popup.Root->AddComponent<BonusLevelPopupView>(parts);
}

void BonusLevelPopupView::DoBindings() {
    BindButton(*_parts.CloseButton, ViewModel->Close);
    BindButton(*_parts.PlayButton, ViewModel->Play);
    BindPropertyAndExecute<std::int32_t>(ViewModel->TicketsAmount(), [this](const std::int32_t& tickets) {
        _parts.TicketsText->SetText(GUIExtensions::ToUIFormat(tickets));
    });
    // Build leaves the button active, and an earlier binding may have shown it again, so each
    // binding hides it before its wait starts.
    _parts.CloseButton->Owner().SetActive(false);
    StartCoroutine(ActivateCloseButtonAfter3Seconds());
    // The flag is fixed for the view model's life, so the icon stays as it is even when the count
    // above changes.
    _parts.TicketIcon->SetActive(ViewModel->IsTicketUsage);
    _parts.RvIcon->SetActive(!ViewModel->IsTicketUsage);
}

Platform::Routine BonusLevelPopupView::ActivateCloseButtonAfter3Seconds() {
    // The view's own routine ends with it; a new binding silences the old wait.
    const std::uint64_t binding = BindingId();
    co_await Platform::WaitForSeconds(CLOSE_APPEARS_AFTER);
    // If the view is bound again after 2 seconds, the first wait ends at 3 and is ignored; the
    // second shows the button at 5.
    if (binding == BindingId()) {
        _parts.CloseButton->Owner().SetActive(true);
    }
}

}  // namespace Swishfall::UI::Views

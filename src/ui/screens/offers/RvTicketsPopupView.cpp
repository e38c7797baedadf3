/*
 * Lays out the ticket gift popup and binds its two buttons and its balance panel. The card is
 * built and lowered first, then its contents are placed relative to it, and the coins-and-tickets
 * panel is added last under the popup root. At binding the panel receives its own view model,
 * which the popup's view model holds.
 */
#include "ui/screens/offers/RvTicketsPopupView.h"

#include <string>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/PopupCard.h"
#include "ui/screens/menu/CoinsTicketsPanelView.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {
// Subtracted from the card's anchored y, so a card at 0 ends at -150.
constexpr float CARD_DROP = 150.0F;
}  // namespace

RvTicketsPopupView& RvTicketsPopupView::Build(Platform::Transform& parent) {
    const PopupCard popup = PopupCard::Build(parent, "RvTicketsPopup", Meta::Text::Tr("礼物"), {900, 1000});
    // Below the coins-and-tickets panel this popup shows, so the panel covers neither corner nor close.
    if (auto* card = popup.Card->Owner().GetComponent<Platform::UI::RectTransform>()) {
        // Widgets parented to the card move with it, so their offsets below need no correction for
        // the drop.
        card->AnchoredPosition.y -= CARD_DROP;
    }
    UIBuilder::CreateIcon(*popup.Card, "Gift", Layout::Centre({260, 260}, {0, 150}),
                          Platform::UI::Icons::Gift());
    // The amount with the ticket it is counted in, as every counter of the game shows it.
    UIBuilder::CreateIcon(*popup.Card, "AmountIcon", Layout::Centre({90, 90}, {-60, -40}),
                          Platform::UI::Icons::Ticket());
    // With GIFT_TICKETS at 4 this reads "+4". Taking the constant from the view model keeps the
    // amount shown equal to the amount granted.
    UIBuilder::CreateText(*popup.Card, "Amount", Layout::Centre({160, 100}, {55, -40}),
                          "+" + std::to_string(ViewModels::RvTicketsPopupViewModel::GIFT_TICKETS),
                          UIStyle::TITLE_SIZE, UIStyle::TICKETS);
    Platform::UI::Button& rv =
        popup.AddButton("RvButton", {0, -230}, {600, 160}, Meta::Text::Tr("领取"), true);
    // The gift is free.
    rv.AnswersConfirm = true;
    UIBuilder::CreateIcon(rv.Owner().GetTransform(), "TicketIcon",
                          Layout::At({0.0F, 0.5F}, {80, 0}, {90, 90}), Platform::UI::Icons::Ticket());
    Platform::UI::Button& close = popup.AddButton("CloseButton", {340, 390}, {110, 110}, "", false);
    // Set on the button whose command closes the popup without granting the tickets.
    close.AnswersBack = true;
    UIBuilder::CreateIcon(close.Owner().GetTransform(), "Icon", Layout::Centre({60, 60}),
                          Platform::UI::Icons::Close());
    // Parented to the root and not to the card, so the drop applied above does not shift it.
    CoinsTicketsPanelView& panel = CoinsTicketsPanelView::Build(popup.Root->GetTransform());
    return popup.Root->AddComponent<RvTicketsPopupView>(close, rv, panel);
}

void RvTicketsPopupView::DoBindings() {
    BindButton(*_closeButton, ViewModel->Close);
    BindButton(*_rvButton, ViewModel->GetTickets);
    // The panel is a view of its own, so it is initialised with the nested view model instead of
    // being bound widget by widget here.
    _coinsTicketsPanel->Initialize(ViewModel->CoinsTicketsViewModel);
}

}  // namespace Swishfall::UI::Views

/*
 * Lays out the coin and ticket balances with their icons and keeps them in step with the view
 * model. Build creates the widgets and hands both texts and the ticket effect to the component.
 * DoBindings puts a ticking counter on each text and feeds it from the bound property, while the
 * view model's ticket event plays the burst separately. Dispose drops the event subscription
 * before the base releases the view model.
 */
#include "ui/screens/menu/CoinsTicketsPanelView.h"

#include "meta/gui/GUIExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIParticleBurst.h"
#include "ui/controls/TickingNumber.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

CoinsTicketsPanelView::CoinsTicketsPanelView(Platform::UI::Text& coinsText, Platform::UI::Text& ticketsText,
                                             Platform::UI::UIParticleBurst* ticketFX)
    : _coinsText(&coinsText), _ticketsText(&ticketsText), _ticketFX(ticketFX) {}

CoinsTicketsPanelView& CoinsTicketsPanelView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(
        parent, "CoinsTicketsPanel", Layout::At({1.0F, 1.0F}, {-40.0F, -330.0F}, {360, 190}));
    Platform::Transform& t = root.GetTransform();
    // The first child, so it is drawn behind the icons and numbers made after it.
    UIBuilder::CreateImage(t, "Background", Layout::Fill(), Platform::Color(0.0F, 0.0F, 0.0F, 0.25F), 24.0F);
    UIBuilder::CreateIcon(t, "CoinIcon", Layout::At({0.0F, 1.0F}, {30, -20}, {70, 70}),
                          Platform::UI::Icons::Coin());
    Platform::UI::Text& coins =
        UIBuilder::CreateText(t, "Coins", Layout::At({0.0F, 1.0F}, {120, -15}, {220, 80}), "0",
                              UIStyle::CAPTION_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(coins);
    UIBuilder::CreateIcon(t, "TicketIcon", Layout::At({0.0F, 0.0F}, {30, 20}, {70, 70}),
                          Platform::UI::Icons::Ticket());
    Platform::UI::Text& tickets =
        UIBuilder::CreateText(t, "Tickets", Layout::At({0.0F, 0.0F}, {120, 15}, {220, 80}), "0",
                              UIStyle::CAPTION_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(tickets);
    // Has the same anchor, offset and size as the ticket icon, so the burst comes out of that
    // icon.
    Platform::GameObject& fxObject =
        UIBuilder::CreateWidget(t, "TicketFX", Layout::At({0.0F, 0.0F}, {30, 20}, {70, 70}));
    auto& fx = fxObject.AddComponent<Platform::UI::UIParticleBurst>();
    fx.ParticleSprite = Platform::UI::Icons::Ticket();
    return root.AddComponent<CoinsTicketsPanelView>(coins, tickets, &fx);
}

void CoinsTicketsPanelView::DoBindings() {
    const auto format = [](std::int32_t value) { return GUIExtensions::ToUIFormat(value); };
    Controls::TickingNumber& coins = Controls::TickingNumber::Attach(*_coinsText, format);
    Controls::TickingNumber& tickets = Controls::TickingNumber::Attach(*_ticketsText, format);
    // Both resets have to come before the bindings below start handing over values, so that each
    // new view model begins with fresh counters.
    coins.Reset();
    tickets.Reset();
    // `coins` is itself a reference, so the capture refers to the counter and not to a local of
    // this method. The lambda stays valid after the return for as long as the counter lives.
    BindPropertyAndExecute<std::int32_t>(ViewModel->Coins(),
                                         [&coins](const std::int32_t& value) { coins.SetValue(value); });
    BindPropertyAndExecute<std::int32_t>(ViewModel->Tickets(),
                                         [&tickets](const std::int32_t& value) { tickets.SetValue(value); });
    // The event belongs to the view model and the lambda captures this view, so the subscription
    // is kept in a member that Dispose can reset.
    _ticketTaken = ViewModel->OnTicketTaked.SubscribeScoped([this] {
        if (_ticketFX != nullptr) {
            _ticketFX->Play();
        }
    });
}

void CoinsTicketsPanelView::Dispose() {
    // Before the view model is let go.
    _ticketTaken.Reset();
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views

/*
 * Shows the coin and ticket balances as two texts, with an optional burst for tickets taken. Build
 * only makes the widgets; the values arrive once a view model is supplied through the base and
 * DoBindings connects it. The texts and the effect are held as plain pointers to children of the
 * panel that Build creates.
 */
#pragma once

#include "devutilities/Event.h"
#include "devutilities/views/ViewBase.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Text;
class UIParticleBurst;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

class CoinsTicketsPanelView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::CoinsTicketsPanelViewModel> {
public:
    // The effect may be absent.
    CoinsTicketsPanelView(Platform::UI::Text& coinsText, Platform::UI::Text& ticketsText,
                          Platform::UI::UIParticleBurst* ticketFX);

    // The panel as the screens place it: top right, coins above tickets.
    static CoinsTicketsPanelView& Build(Platform::Transform& parent);

    void Dispose() override;

    Platform::UI::Text& CoinsText() const { return *_coinsText; }
    Platform::UI::Text& TicketsText() const { return *_ticketsText; }

protected:
    void DoBindings() override;

private:
    // Neither text is owned here; both must live as long as the view.
    Platform::UI::Text* _coinsText;
    Platform::UI::Text* _ticketsText;
    Platform::UI::UIParticleBurst* _ticketFX;
    DevUtilities::ScopedSubscription _ticketTaken;
};

}  // namespace Swishfall::UI::Views

/*
 * Declares the view of the ticket gift popup, which joins a close button, a grant button and a
 * nested balance panel to the view model. The constructor takes references, so the stored pointers
 * start out set, and the view does not delete them.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/offers/RvTicketsPopupViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Views {

// A forward declaration is enough, as only a reference and a pointer to the panel appear here.
class CoinsTicketsPanelView;

class RvTicketsPopupView final : public DevUtilities::MVVM::ViewBase<ViewModels::RvTicketsPopupViewModel> {
public:
    RvTicketsPopupView(Platform::UI::Button& closeButton, Platform::UI::Button& rvButton,
                       CoinsTicketsPanelView& panel)
        : _closeButton(&closeButton), _rvButton(&rvButton), _coinsTicketsPanel(&panel) {}

    static RvTicketsPopupView& Build(Platform::Transform& parent);

    Platform::UI::Button& CloseButton() const { return *_closeButton; }
    Platform::UI::Button& RvButton() const { return *_rvButton; }

protected:
    void DoBindings() override;

private:
    Platform::UI::Button* _closeButton;
    Platform::UI::Button* _rvButton;
    CoinsTicketsPanelView* _coinsTicketsPanel;
};

}  // namespace Swishfall::UI::Views

/*
 * Declares the store's view, which keeps the close button and the balance panel for binding; the
 * record and the SDK are passed to Build alone and are not stored in the view.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/menu/ShopScreenViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
}

namespace Swishfall::Services {
class SDK;
}

namespace Swishfall::UI::Views {

class CoinsTicketsPanelView;

class ShopScreenView final : public DevUtilities::MVVM::ViewBase<ViewModels::ShopScreenViewModel> {
public:
    ShopScreenView(Platform::UI::Button& closeButton, CoinsTicketsPanelView& coinsTicketsPanelView)
        : _closeButton(&closeButton), _coinsTicketsPanelView(&coinsTicketsPanelView) {}

    // With two advert products: coins and tickets.
    static ShopScreenView& Build(Platform::Transform& parent, Services::Storage& storage, Services::SDK& sdk);

    Platform::UI::Button& CloseButton() const { return *_closeButton; }

protected:
    void DoBindings() override;

private:
    // Set from references in the constructor, so neither starts null. The view does not own them.
    Platform::UI::Button* _closeButton;
    CoinsTicketsPanelView* _coinsTicketsPanelView;
};

}  // namespace Swishfall::UI::Views

/*
 * Declares the state behind the ticket gift popup: its commands, the gift size and the view model
 * of the balance panel.
 */
#pragma once

#include <functional>
#include <memory>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"

namespace Swishfall::UI::ViewModels {

// The one-time gift of tickets: its button grants them outright, no advert.
class RvTicketsPopupViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    // Read by both the popup's label and the grant, so one change here keeps them in agreement.
    static constexpr int GIFT_TICKETS = 4;

    // The storage is kept by reference and must outlive this object. Both commands call onClose
    // without checking it, so it must not be empty.
    RvTicketsPopupViewModel(Services::Storage& storage, std::function<void()> onClose);

    DevUtilities::MVVM::RelayCommand<> Close;
    DevUtilities::MVVM::RelayCommand<> GetTickets;
    std::shared_ptr<CoinsTicketsPanelViewModel> CoinsTicketsViewModel;

private:
    Services::Storage& _storage;
    std::function<void()> _onClose;
};

}  // namespace Swishfall::UI::ViewModels

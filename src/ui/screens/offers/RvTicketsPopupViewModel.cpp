/*
 * Wires the gift popup's two commands: one just closes, the other adds the gift to the ticket
 * balance and then closes.
 */
#include "ui/screens/offers/RvTicketsPopupViewModel.h"

#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"

namespace Swishfall::UI::ViewModels {

RvTicketsPopupViewModel::RvTicketsPopupViewModel(Services::Storage& storage, std::function<void()> onClose)
    : Close([this] { _onClose(); }),
      GetTickets([this] {
          DevUtilities::ScriptableVariables::AddToBalance(_storage.TicketsAmount, GIFT_TICKETS);
          // Runs after the grant, so the close handler finds the tickets already added.
          _onClose();
      }),
      CoinsTicketsViewModel(std::make_shared<CoinsTicketsPanelViewModel>(storage)),
      _storage(storage),
      _onClose(std::move(onClose)) {}

}  // namespace Swishfall::UI::ViewModels

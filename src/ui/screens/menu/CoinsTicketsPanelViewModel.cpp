/*
 * Passes the stored balances through by reference and turns falls in the ticket count into an
 * event by comparing each new count with the lowest one seen.
 */
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"

#include "devutilities/reactivity/Extensions.h"
#include "meta/record/Storage.h"

namespace Swishfall::UI::ViewModels {

CoinsTicketsPanelViewModel::CoinsTicketsPanelViewModel(Services::Storage& storage)
    : _storage(storage), _ticketsCount(storage.TicketsAmount.Value()) {
    _disposable = DevUtilities::Reactivity::Extensions::Subscribe<std::int32_t>(
        _storage.TicketsAmount, [this](const std::int32_t& tickets) {
            // Starting from 5, a spend to 4 fires. A refund to 6 leaves the mark at 4, so a later
            // drop to 5 is silent and one to 3 fires again.
            if (tickets < _ticketsCount) {
                // Lowered before the event, so a listener that changes the count again is compared
                // with the new mark.
                _ticketsCount = tickets;
                OnTicketTaked();
            }
        });
}

CoinsTicketsPanelViewModel::~CoinsTicketsPanelViewModel() {
    Dispose();
}

DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& CoinsTicketsPanelViewModel::Coins() {
    return _storage.CoinsAmount;
}

DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& CoinsTicketsPanelViewModel::Tickets() {
    return _storage.TicketsAmount;
}

void CoinsTicketsPanelViewModel::Dispose() {
    // The destructor calls this even after an explicit Dispose; the emptied pointer makes the
    // second call do nothing.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

}  // namespace Swishfall::UI::ViewModels

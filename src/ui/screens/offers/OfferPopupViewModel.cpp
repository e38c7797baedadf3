/*
 * Decides how a booster offer is paid for and reports the outcome through one result handler.
 * Taking spends a ticket when the balance has one, and otherwise shows a rewarded advert whose
 * reward callback reports success; skipping reports false.
 */
#include "ui/screens/offers/OfferPopupViewModel.h"

#include "meta/offers/OfferConfig.h"
#include "meta/record/Storage.h"
#include "meta/text/StringTable.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

OfferPopupViewModel::OfferPopupViewModel(Services::Storage& storage, Services::SDK& sdk,
                                         const Core::Offers::OfferConfig& offerConfig,
                                         std::function<void(bool)> resultHandler)
    : Skip([this] { _resultHandler(false); }),
      Take([this] { OnTake(); }),
      Title(Meta::Text::Tr(offerConfig.Title())),
      Description(Meta::Text::Tr(offerConfig.Description())),
      Icon(offerConfig.Image()),
      IsTicketUsage(storage.TicketsAmount.Value() > 0),
      _storage(storage),
      _sdk(sdk),
      _resultHandler(std::move(resultHandler)) {}

void OfferPopupViewModel::OnTake() {
    // The balance is read at the press, not taken from IsTicketUsage, which was fixed at
    // construction.
    const auto tickets = _storage.TicketsAmount.Value();
    if (tickets > 0) {
        // Spent before the handler runs, so from a balance of 3 the handler already finds 2.
        _storage.TicketsAmount.SetValue(tickets - 1);
        _resultHandler(true);
        return;
    }
    if (!_onAdvertReward) {
        // The handler, not this view model: the popup may be gone when the advert ends.
        _onAdvertReward = [handler = _resultHandler] { handler(true); };
    }
    Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
    _sdk.ShowRv(PLACEMENT, _onAdvertReward);
}

}  // namespace Swishfall::UI::ViewModels

/*
 * Turns the offer's two buttons into one answer: close reports false, while play reports true
 * after spending a ticket or earning an advert's reward.
 */
#include "ui/screens/bonus/BonusLevelPopupViewModel.h"

#include "meta/record/Storage.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

// The ticket flag reads the parameter, not _storage, because members are initialised in
// declaration order and _storage comes later.
BonusLevelPopupViewModel::BonusLevelPopupViewModel(Services::Storage& storage, Services::SDK& sdk,
                                                   std::function<void(bool)> result)
    : Close([this] { _result(false); }),
      Play([this] { OnPlay(); }),
      IsTicketUsage(storage.TicketsAmount.Value() > 0),
      _storage(storage),
      _sdk(sdk),
      _result(std::move(result)) {}

DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& BonusLevelPopupViewModel::TicketsAmount() {
    return _storage.TicketsAmount;
}

void BonusLevelPopupViewModel::OnPlay() {
    const std::int32_t tickets = _storage.TicketsAmount.Value();
    if (tickets > 0) {
        // The ticket is spent before the answer goes out, so whoever hears it already sees the
        // lower count.
        _storage.TicketsAmount.SetValue(tickets - 1);
        _result(true);
        return;
    }
    // Made on the first advert click and reused on later ones.
    if (!_onAdvertReward) {
        // The handler, not this view model: the popup may be gone when the advert ends.
        _onAdvertReward = [result = _result] { result(true); };
    }
    Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
    _sdk.ShowRv(PLACEMENT, _onAdvertReward);
}

}  // namespace Swishfall::UI::ViewModels

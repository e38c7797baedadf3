/*
 * Decides how a skip is paid for: with one ticket or more it spends one and runs the callback at
 * once, with none it hands the callback to a rewarded advert.
 */
#include "ui/screens/endgame/LoseScreenViewModel.h"

#include "meta/record/Storage.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

LoseScreenViewModel::LoseScreenViewModel(Services::Storage& storage, Services::SDK& sdk,
                                         std::function<void()> onSkip, std::function<void()> onRestart)
    : Restart(std::move(onRestart)),
      Skip([this] { OnSkip(); }),
      TicketUsage(storage.TicketsAmount.Value() > 0),
      _storage(storage),
      _sdk(sdk),
      _onSkip(std::move(onSkip)) {}

DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& LoseScreenViewModel::TicketsAmount()
    const {
    return _storage.TicketsAmount;
}

void LoseScreenViewModel::OnSkip() {
    const auto tickets = _storage.TicketsAmount.Value();
    // A local copy, so the running function stays alive even if the callback destroys this view
    // model.
    auto onSkip = _onSkip;
    if (tickets <= 0) {
        Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
        _sdk.ShowRv(PLACEMENT, onSkip);
        return;
    }
    // The ticket is spent first, so no member is touched once the callback has run.
    _storage.TicketsAmount.SetValue(tickets - 1);
    onSkip();
}

}  // namespace Swishfall::UI::ViewModels

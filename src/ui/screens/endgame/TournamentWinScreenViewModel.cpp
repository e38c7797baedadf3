#include "ui/screens/endgame/TournamentWinScreenViewModel.h"

#include "devutilities/variables/Balance.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

TournamentWinScreenViewModel::TournamentWinScreenViewModel(Services::Storage& storage, Services::SDK& sdk,
                                                           std::int32_t reward, std::function<void()> onClose)
    : Claim([this] {
          // Held here: the close callback destroys the screen that owns this view model.
          const std::shared_ptr<CoinsPrize> prize = _prize;
          prize->Pay(_reward);
      }),
      Double([this] {
          Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
          _sdk.ShowRv(PLACEMENT, _onDoubled);
      }),
      _sdk(sdk),
      _reward(reward),
      _prize(std::make_shared<CoinsPrize>(storage, std::move(onClose))) {
    // The prize is stored as pending with the won final, so a game ended before this pays has it paid at the
    // next start; paying here clears that.
    _prize->SettlesPendingLevelReward();
    // The advert may end after the screen is gone: it shares the prize, not the screen.
    _onDoubled = [prize = _prize, coins = DoubledReward()] { prize->Pay(coins); };
}

std::int32_t TournamentWinScreenViewModel::DoubledReward() const {
    return DevUtilities::ScriptableVariables::ClampBalance(2 * static_cast<std::int64_t>(_reward));
}

}  // namespace Swishfall::UI::ViewModels

/*
 * Offers the two ways to collect a level's reward, plain through Skip or multiplied after a
 * rewarded advert, and sends both to one shared prize, which settles the reward once.
 */
#include "ui/screens/endgame/WinScreenViewModel.h"

#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

WinScreenViewModel::WinScreenViewModel(Services::SDK& sdk, Services::Storage& storage, int nextLevelNumber,
                                       int reward, std::function<void()> onClose)
    : ProgressViewModel(std::make_shared<WinScreenProgressViewModel>(nextLevelNumber)),
      Reward(reward),
      Skip([this] {
          // A local copy keeps the prize alive until Pay returns, even if the closing callback
          // destroys this view model and its member.
          const std::shared_ptr<CoinsPrize> prize = _prize;
          prize->Pay(Reward);
      }),
      GetBonusReward([this](int multiplier) {
          // The advert may end after this screen is gone: it shares the prize, not the screen.
          const std::int64_t amount = static_cast<std::int64_t>(multiplier) * Reward;
          Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
          // The amount is fixed at the press: a reward of 50 at 3 pays 150.
          _sdk.ShowRv(PLACEMENT, [prize = _prize, amount] { prize->Pay(amount); });
      }),
      _sdk(sdk),
      _storage(storage),
      _prize(std::make_shared<CoinsPrize>(storage, std::move(onClose))) {
    _prize->SettlesPendingLevelReward();
}

DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& WinScreenViewModel::CoinsAmount() const {
    return _storage.CoinsAmount;
}

}  // namespace Swishfall::UI::ViewModels

#include "ui/screens/endgame/TournamentWinScreenViewModel.h"

#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"
#include "toolkit/SDK.h"

namespace Swishfall::UI::ViewModels {

namespace {

// Adds the coins once and closes; takes everything by value, as an advert may end after the screen is gone.
std::function<void()> Payment(std::shared_ptr<bool> paid, Services::Storage* storage, std::int32_t coins,
                              std::function<void()> onClose) {
    return [paid = std::move(paid), storage, coins, onClose = std::move(onClose)] {
        if (*paid) {
            return;
        }
        *paid = true;
        DevUtilities::ScriptableVariables::AddToBalance(storage->CoinsAmount, coins);
        if (onClose) {
            onClose();
        }
    };
}

}  // namespace

TournamentWinScreenViewModel::TournamentWinScreenViewModel(Services::Storage& storage, Services::SDK& sdk,
                                                           std::int32_t reward, std::function<void()> onClose)
    : Claim([this] {
          // Copied: the close callback destroys the screen that owns this view model.
          auto claim = Payment(_paid, &_storage, _reward, _onClose);
          claim();
      }),
      Double([this] { _sdk.ShowRv(PLACEMENT, _onDoubled); }),
      _storage(storage),
      _sdk(sdk),
      _reward(reward),
      _onClose(std::move(onClose)) {
    _onDoubled = Payment(_paid, &_storage, DoubledReward(), _onClose);
}

std::int32_t TournamentWinScreenViewModel::DoubledReward() const {
    return DevUtilities::ScriptableVariables::ClampBalance(2 * static_cast<std::int64_t>(_reward));
}

}  // namespace Swishfall::UI::ViewModels

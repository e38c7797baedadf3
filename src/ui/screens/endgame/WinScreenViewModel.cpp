#include "ui/screens/endgame/WinScreenViewModel.h"

#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"
#include "toolkit/SDK.h"

namespace Swishfall::UI::ViewModels {

WinScreenViewModel::WinScreenViewModel(Services::SDK& sdk, Services::Storage& storage, int nextLevelNumber,
                                       int reward, std::function<void()> onClose)
    : ProgressViewModel(std::make_shared<WinScreenProgressViewModel>(nextLevelNumber)),
      Reward(reward),
      Skip([this] { Pay(Reward); }),
      GetBonusReward([this](int multiplier) {
          // The advert may end after this screen is gone: the reward takes what it needs by value.
          auto paid = _paid;
          Services::Storage* storage = &_storage;
          auto onClose = _onClose;
          const std::int64_t amount = static_cast<std::int64_t>(multiplier) * Reward;
          _sdk.ShowRv(PLACEMENT, [paid, storage, onClose, amount] {
              if (*paid) {
                  return;
              }
              *paid = true;
              DevUtilities::ScriptableVariables::AddToBalance(storage->CoinsAmount, amount);
              if (onClose) {
                  onClose();
              }
          });
      }),
      _sdk(sdk),
      _storage(storage),
      _onClose(std::move(onClose)) {}

DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& WinScreenViewModel::CoinsAmount() const {
    return _storage.CoinsAmount;
}

void WinScreenViewModel::Pay(int amount) {
    if (*_paid) {
        return;
    }
    *_paid = true;
    DevUtilities::ScriptableVariables::AddToBalance(_storage.CoinsAmount, amount);
    if (_onClose) {
        // Copied: the close callback destroys the screen that owns this view model.
        auto onClose = _onClose;
        onClose();
    }
}

}  // namespace Swishfall::UI::ViewModels

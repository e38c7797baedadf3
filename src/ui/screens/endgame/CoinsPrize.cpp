#include "ui/screens/endgame/CoinsPrize.h"

#include <utility>

#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"

namespace Swishfall::UI::ViewModels {

CoinsPrize::CoinsPrize(Services::Storage& storage, std::function<void()> onPaid)
    : _storage(storage), _onPaid(std::move(onPaid)) {}

void CoinsPrize::Pay(std::int64_t coins) {
    if (_paid) {
        return;
    }
    _paid = true;
    {
        const auto transaction = _storage.Transaction();
        DevUtilities::ScriptableVariables::AddToBalance(_storage.CoinsAmount, coins);
        if (_settlesPending) {
            _storage.PendingLevelReward.SetValue(0);
        }
    }
    if (_onPaid) {
        // Copied: the callback may close the screen whose view model holds the last other share of this.
        auto onPaid = _onPaid;
        onPaid();
    }
}

}  // namespace Swishfall::UI::ViewModels

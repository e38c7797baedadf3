#include "ui/screens/endgame/CoinsPrize.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "meta/record/Storage.h"

namespace Swishfall::UI::ViewModels {

CoinsPrize::CoinsPrize(Services::Storage& storage, std::function<void()> onPaid)
    : _storage(storage), _onPaid(std::move(onPaid)) {}

void CoinsPrize::Pay(std::int32_t coins) {
    if (_paid) {
        return;
    }
    _paid = true;
    const std::int64_t total = static_cast<std::int64_t>(_storage.CoinsAmount.Value()) + coins;
    _storage.CoinsAmount.SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
    if (_onPaid) {
        // Copied: the callback may close the screen whose view model holds the last other share of this.
        auto onPaid = _onPaid;
        onPaid();
    }
}

}  // namespace Swishfall::UI::ViewModels

#pragma once

#include <cstdint>
#include <functional>

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::ViewModels {

// A screen's coin prize, paid at most once by whichever way comes first: the screen's own button, or a
// rewarded advert. An advert may end after its screen is gone, so its callback shares the prize (held by a
// shared_ptr), not the screen: a late advert after a claim pays nothing more, one that ends first still pays.
class CoinsPrize {
public:
    // The record must outlive the prize; onPaid runs once, right after the coins are added.
    CoinsPrize(Services::Storage& storage, std::function<void()> onPaid);

    // The prize stands for the record's pending level reward: paying it clears that in the same write, so
    // the next start does not pay it again.
    void SettlesPendingLevelReward() { _settlesPending = true; }

    // Adds the coins, held to what the count can store, and runs onPaid; does nothing once paid.
    void Pay(std::int64_t coins);
    bool IsPaid() const { return _paid; }

private:
    Services::Storage& _storage;
    std::function<void()> _onPaid;
    bool _paid = false;
    bool _settlesPending = false;
};

}  // namespace Swishfall::UI::ViewModels

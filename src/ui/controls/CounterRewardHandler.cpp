#include "ui/controls/CounterRewardHandler.h"

#include "meta/record/Storage.h"

namespace Swishfall::UI::Controls {

std::shared_ptr<CounterRewardHandler> CounterRewardHandler::Coins(Services::Storage& storage,
                                                                  std::int32_t amount) {
    return std::make_shared<CounterRewardHandler>(storage.CoinsAmount, amount);
}

std::shared_ptr<CounterRewardHandler> CounterRewardHandler::Tickets(Services::Storage& storage,
                                                                    std::int32_t amount) {
    return std::make_shared<CounterRewardHandler>(storage.TicketsAmount, amount);
}

void CounterRewardHandler::Handle() {
    _counter.SetValue(_counter.Value() + _amount);
}

}  // namespace Swishfall::UI::Controls

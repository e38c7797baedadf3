/*
 * Pays a prize into one stored counter. Coins and Tickets differ only in the counter they bind.
 */
#include "ui/controls/CounterRewardHandler.h"

#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"

namespace Swishfall::UI::Controls {

// The handler keeps a reference to the storage's counter, so the storage must outlive every shared
// owner of the handler.
std::shared_ptr<CounterRewardHandler> CounterRewardHandler::Coins(Services::Storage& storage,
                                                                  std::int32_t amount) {
    return std::make_shared<CounterRewardHandler>(storage.CoinsAmount, amount);
}

std::shared_ptr<CounterRewardHandler> CounterRewardHandler::Tickets(Services::Storage& storage,
                                                                    std::int32_t amount) {
    return std::make_shared<CounterRewardHandler>(storage.TicketsAmount, amount);
}

// Nothing marks the prize as given, so each call adds the amount again.
void CounterRewardHandler::Handle() {
    DevUtilities::ScriptableVariables::AddToBalance(_counter, _amount);
}

}  // namespace Swishfall::UI::Controls

#pragma once

#include <cstdint>
#include <memory>

#include "devutilities/variables/Variables.h"
#include "ui/controls/IRewardHandler.h"

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::Controls {

// Adds its amount to one stored counter: the coins or the tickets of the shop's prizes.
class CounterRewardHandler final : public IRewardHandler {
public:
    CounterRewardHandler(DevUtilities::ScriptableVariables::IntVariable& counter, std::int32_t amount)
        : _counter(counter), _amount(amount) {}
    static std::shared_ptr<CounterRewardHandler> Coins(Services::Storage& storage, std::int32_t amount);
    static std::shared_ptr<CounterRewardHandler> Tickets(Services::Storage& storage, std::int32_t amount);

    void Handle() override;

private:
    DevUtilities::ScriptableVariables::IntVariable& _counter;
    std::int32_t _amount;
};

}  // namespace Swishfall::UI::Controls

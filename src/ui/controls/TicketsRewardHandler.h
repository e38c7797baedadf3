/*
 * Declares a reward handler that pays a fixed number of tickets. It holds the record by reference,
 * so the record must outlive it.
 */
#pragma once

#include <cstdint>

#include "ui/controls/IRewardHandler.h"

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::Controls {

class TicketsRewardHandler final : public IRewardHandler {
public:
    TicketsRewardHandler(Services::Storage& storage, std::int32_t amount)
        : _storage(storage), _amount(amount) {}
    // Adds the amount to the stored tickets.
    void Handle() override;

private:
    Services::Storage& _storage;
    std::int32_t _amount;
};

}  // namespace Swishfall::UI::Controls

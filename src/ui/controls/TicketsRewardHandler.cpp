#include "ui/controls/TicketsRewardHandler.h"

#include "meta/record/Storage.h"

namespace Swishfall::UI::Controls {

void TicketsRewardHandler::Handle() {
    _storage.TicketsAmount.SetValue(_storage.TicketsAmount.Value() + _amount);
}

}  // namespace Swishfall::UI::Controls

/*
 * Pays a ticket prize by adding the handler's fixed amount to the stored ticket balance.
 */
#include "ui/controls/TicketsRewardHandler.h"

#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"

namespace Swishfall::UI::Controls {

void TicketsRewardHandler::Handle() {
    DevUtilities::ScriptableVariables::AddToBalance(_storage.TicketsAmount, _amount);
}

}  // namespace Swishfall::UI::Controls

/*
 * Adds its amount to the stored coins; every Handle call pays again.
 */
#include "ui/controls/CoinsRewardHandler.h"

#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"

namespace Swishfall::UI::Controls {

void CoinsRewardHandler::Handle() {
    DevUtilities::ScriptableVariables::AddToBalance(_storage.CoinsAmount, _amount);
}

}  // namespace Swishfall::UI::Controls

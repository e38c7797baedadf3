#include "ui/controls/CoinsRewardHandler.h"

#include "meta/record/Storage.h"

namespace Swishfall::UI::Controls {

void CoinsRewardHandler::Handle() {
    _storage.CoinsAmount.SetValue(_storage.CoinsAmount.Value() + _amount);
}

}  // namespace Swishfall::UI::Controls

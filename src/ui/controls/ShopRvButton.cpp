#include "ui/controls/ShopRvButton.h"

#include "platform/ui/Button.h"
#include "toolkit/SDK.h"

namespace Swishfall::UI::Controls {

ShopRvButton::~ShopRvButton() {
    *_alive = false;
}

void ShopRvButton::Construct(Services::SDK& sdk) {
    _sdk = &sdk;
    if (_listener != 0) {
        return;
    }
    std::shared_ptr<bool> alive = _alive;
    _listener = _button->OnClick.AddListener([this, alive] {
        if (*alive) {
            OnClick();
        }
    });
}

void ShopRvButton::OnClick() {
    if (!_onSuccess) {
        // Made once and reused; it holds the prize, not this button.
        _onSuccess = [handlers = _rewardHandlers] {
            for (const auto& handler : *handlers) {
                handler->Handle();
            }
        };
    }
    _sdk->ShowRv(PLACEMENT, _onSuccess);
}

}  // namespace Swishfall::UI::Controls

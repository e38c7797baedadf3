#include "ui/controls/ShopRvButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "toolkit/SDK.h"

namespace Swishfall::UI::Controls {

void ShopRvButton::Construct(Services::SDK& sdk) {
    _sdk = &sdk;
    if (_listener != 0) {
        return;
    }
    // The button may outlive this component: the listener reaches it by handle.
    _listener = _button->OnClick.AddListener([self = Platform::ComponentHandle<ShopRvButton>(*this)] {
        if (ShopRvButton* shop = self.Get()) {
            shop->OnClick();
        }
    });
}

void ShopRvButton::Update() {
    if (_toast == nullptr || _toastLeft <= 0.0F) {
        return;
    }
    // Real time: the toast keeps its pace whatever the game's speed.
    _toastLeft -= Platform::Time::UnscaledDeltaTime();
    if (_toastLeft <= 0.0F) {
        _toast->SetActive(false);
    }
}

void ShopRvButton::OnClick() {
    if (_toast != nullptr && !_sdk->IsRvReady()) {
        _toast->SetActive(true);
        _toastLeft = TOAST_SECONDS;
    }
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

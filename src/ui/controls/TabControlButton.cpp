/*
 * Passes a tab's click subscriptions on to its button and shows or hides its background. The id
 * returned on subscribing is the one that ends the subscription.
 */
#include "ui/controls/TabControlButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Swishfall::UI::Controls {

int TabControlButton::SubscribeClicked(std::function<void()> handler) {
    return _button->OnClick.AddListener(std::move(handler));
}

void TabControlButton::UnsubscribeClicked(int id) {
    _button->OnClick.RemoveListener(id);
}

void TabControlButton::SetActive(bool isActive) {
    // A tab may be built without a background; the switch then does nothing.
    if (_activeBG != nullptr) {
        _activeBG->SetActive(isActive);
    }
}

}  // namespace Swishfall::UI::Controls

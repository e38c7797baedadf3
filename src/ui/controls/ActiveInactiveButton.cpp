/*
 * Forwards click subscriptions to a button that is given at construction or found on first need.
 */
#include "ui/controls/ActiveInactiveButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Swishfall::UI::Controls {

Platform::UI::Button* ActiveInactiveButton::GetButton() {
    // A failed search is repeated on the next call, so a button added to the object later is still
    // found; a found one is kept.
    if (_button == nullptr) {
        _button = Owner().GetComponent<Platform::UI::Button>();
    }
    return _button;
}

int ActiveInactiveButton::SubscribeClicked(std::function<void()> handler) {
    Platform::UI::Button* button = GetButton();
    return button != nullptr ? button->OnClick.AddListener(std::move(handler)) : 0;
}

void ActiveInactiveButton::UnsubscribeClicked(int id) {
    if (Platform::UI::Button* button = GetButton()) {
        button->OnClick.RemoveListener(id);
    }
}

}  // namespace Swishfall::UI::Controls

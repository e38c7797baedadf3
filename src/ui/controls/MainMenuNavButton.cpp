/*
 * Keeps a navigation button's overlay, enabled state and alert mark in step. The overlay and the
 * mark are optional and checked for null before use; the button is required.
 */
#include "ui/controls/MainMenuNavButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

namespace Swishfall::UI::Controls {

// Leaves the parts as they were handed in; the first SetActiveState call brings them in line with
// the flag.
MainMenuNavButton::MainMenuNavButton(Platform::UI::Button& button, Platform::GameObject* inactiveOverlay,
                                     Platform::GameObject* alertMark)
    : _button(&button), _inactiveOverlay(inactiveOverlay), _alertMark(alertMark) {
    // The click listener lives on the button, which may outlive this component: it reaches it by handle.
    _button->OnClick.AddListener([self = Platform::ComponentHandle<MainMenuNavButton>(*this)] {
        MainMenuNavButton* nav = self.Get();
        if (nav == nullptr) {
            return;
        }
        // Hidden before Clicked is raised, so a handler that calls SetAlert has the last word.
        if (nav->_alertMark != nullptr) {
            nav->_alertMark->SetActive(false);
        }
        nav->Clicked.Invoke();
    });
}

void MainMenuNavButton::SetActiveState(bool isActive) {
    if (_inactiveOverlay != nullptr) {
        _inactiveOverlay->SetActive(!isActive);
    }
    _button->SetEnabled(isActive);
    _isActive = isActive;
}

void MainMenuNavButton::SetAlert(bool showAlertMark) {
    if (_alertMark != nullptr) {
        // A request made while inactive hides the mark and is not remembered: SetAlert must be
        // called again after activation.
        _alertMark->SetActive(showAlertMark && _isActive);
    }
}

}  // namespace Swishfall::UI::Controls

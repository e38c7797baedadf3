#include "ui/controls/MainMenuNavButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Swishfall::UI::Controls {

MainMenuNavButton::MainMenuNavButton(Platform::UI::Button& button, Platform::GameObject* inactiveOverlay,
                                     Platform::GameObject* alertMark)
    : _button(&button), _inactiveOverlay(inactiveOverlay), _alertMark(alertMark) {
    std::shared_ptr<bool> alive = _alive;
    _button->OnClick.AddListener([this, alive] {
        if (!*alive) {
            return;
        }
        if (_alertMark != nullptr) {
            _alertMark->SetActive(false);
        }
        Clicked.Invoke();
    });
}

MainMenuNavButton::~MainMenuNavButton() {
    *_alive = false;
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
        _alertMark->SetActive(showAlertMark && _isActive);
    }
}

}  // namespace Swishfall::UI::Controls

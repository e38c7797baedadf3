#include "ui/controls/ButtonPressRelay.h"

#include "platform/ui/Button.h"

namespace Swishfall::UI::Controls {

ButtonPressRelay::ButtonPressRelay(Platform::UI::Button& button) {
    std::shared_ptr<bool> alive = _alive;
    button.OnClick.AddListener([this, alive] {
        if (*alive) {
            Pressed.Invoke();
        }
    });
}

ButtonPressRelay::~ButtonPressRelay() {
    *_alive = false;
}

}  // namespace Swishfall::UI::Controls

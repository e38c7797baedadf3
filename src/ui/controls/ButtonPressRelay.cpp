/*
 * Adds one click listener at construction that raises Pressed for each click.
 */
#include "ui/controls/ButtonPressRelay.h"

#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

namespace Swishfall::UI::Controls {

ButtonPressRelay::ButtonPressRelay(Platform::UI::Button& button) {
    // The listener is not removed when the relay goes; the handle then gives null and the click is
    // dropped.
    button.OnClick.AddListener([self = Platform::ComponentHandle<ButtonPressRelay>(*this)] {
        if (ButtonPressRelay* relay = self.Get()) {
            relay->Pressed.Invoke();
        }
    });
}

}  // namespace Swishfall::UI::Controls

#pragma once

#include "devutilities/Event.h"
#include "platform/engine/Component.h"

namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Controls {

// Passes a button's clicks on as an Event, for code that listens to events rather than to widgets.
class ButtonPressRelay final : public Platform::Component {
public:
    // The button may outlive the relay: its listener reaches the relay through a handle.
    explicit ButtonPressRelay(Platform::UI::Button& button);
    ButtonPressRelay(const ButtonPressRelay&) = delete;
    ButtonPressRelay& operator=(const ButtonPressRelay&) = delete;

    DevUtilities::Event<> Pressed;
};

}  // namespace Swishfall::UI::Controls

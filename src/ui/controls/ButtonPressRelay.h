#pragma once

#include <memory>

#include "devutilities/Event.h"
#include "platform/engine/Component.h"

namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Controls {

// Passes a button's clicks on as an Event, for code that listens to events rather than to widgets.
class ButtonPressRelay final : public Platform::Component {
public:
    explicit ButtonPressRelay(Platform::UI::Button& button);
    ~ButtonPressRelay() override;
    ButtonPressRelay(const ButtonPressRelay&) = delete;
    ButtonPressRelay& operator=(const ButtonPressRelay&) = delete;

    DevUtilities::Event<> Pressed;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Swishfall::UI::Controls

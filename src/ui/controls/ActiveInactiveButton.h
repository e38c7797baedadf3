#pragma once

#include <functional>

#include "ui/controls/ActiveInactiveElement.h"

namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Controls {

// An active/inactive image that is also a button; its Clicked handlers are the button's click listeners.
class ActiveInactiveButton final : public ActiveInactiveElement {
public:
    ActiveInactiveButton(Platform::UI::Image* image, Platform::UI::SpritePtr activeSprite,
                         Platform::UI::SpritePtr inactiveSprite, Platform::UI::Button* button = nullptr)
        : ActiveInactiveElement(image, std::move(activeSprite), std::move(inactiveSprite)), _button(button) {}

    // Returns the id to unsubscribe with (0 when there is no button).
    int SubscribeClicked(std::function<void()> handler);
    void UnsubscribeClicked(int id);
    // The given button, else the one on this object.
    Platform::UI::Button* GetButton();

private:
    Platform::UI::Button* _button;
};

}  // namespace Swishfall::UI::Controls

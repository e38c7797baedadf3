#pragma once

#include "devutilities/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Controls {

// A menu navigation button (missions, tournament, skins): a lock overlay while inactive, where it also
// ignores presses, and a red alert dot that shows only on an active button. A press hides the dot before
// the Clicked handlers run.
class MainMenuNavButton final : public Platform::Component {
public:
    MainMenuNavButton(Platform::UI::Button& button, Platform::GameObject* inactiveOverlay,
                      Platform::GameObject* alertMark);
    MainMenuNavButton(const MainMenuNavButton&) = delete;
    MainMenuNavButton& operator=(const MainMenuNavButton&) = delete;

    DevUtilities::Event<> Clicked;

    void SetActiveState(bool isActive);
    // Shows the dot only when asked and the button is active, so SetActiveState comes first.
    void SetAlert(bool showAlertMark);
    bool IsActive() const { return _isActive; }

private:
    Platform::UI::Button* _button;
    Platform::GameObject* _inactiveOverlay;
    Platform::GameObject* _alertMark;
    bool _isActive = false;
};

}  // namespace Swishfall::UI::Controls

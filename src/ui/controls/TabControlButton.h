#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Controls {

// A tab: a button, and a background shown while its tab is the current one.
class TabControlButton final : public Platform::Component {
public:
    TabControlButton(Platform::UI::Button& button, Platform::GameObject* activeBackground)
        : _button(&button), _activeBG(activeBackground) {}

    int SubscribeClicked(std::function<void()> handler);
    void UnsubscribeClicked(int id);
    void SetActive(bool isActive);

private:
    Platform::UI::Button* _button;
    Platform::GameObject* _activeBG;
};

}  // namespace Swishfall::UI::Controls

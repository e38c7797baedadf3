#pragma once

#include "platform/ui/Sprite.h"

namespace Swishfall::UI::Views {

// Pictures of the screens' own buttons that no data file names; each is made once and shared.
class ScreenIcons {
public:
    // Two white chevrons pointing on: passing a step by.
    static Platform::UI::SpritePtr Skip();
    // A shopping bag with a coin on it, readable on the gold store button.
    static Platform::UI::SpritePtr Shop();
};

}  // namespace Swishfall::UI::Views

#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

namespace Platform::UI {
class Image;
}

namespace Swishfall::UI::Controls {

// An image that shows one of two sprites: an active look and an inactive one.
class ActiveInactiveElement : public Platform::Component {
public:
    ActiveInactiveElement(Platform::UI::Image* image, Platform::UI::SpritePtr activeSprite,
                          Platform::UI::SpritePtr inactiveSprite)
        : _image(image), _activeSprite(std::move(activeSprite)), _inactiveSprite(std::move(inactiveSprite)) {}

    void SetSpriteActive(bool isActive);

protected:
    Platform::UI::Image* _image;
    Platform::UI::SpritePtr _activeSprite;
    Platform::UI::SpritePtr _inactiveSprite;
};

}  // namespace Swishfall::UI::Controls

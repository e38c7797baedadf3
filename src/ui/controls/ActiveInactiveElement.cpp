/*
 * Points the image at one of the two held sprites; without an image it does nothing.
 */
#include "ui/controls/ActiveInactiveElement.h"

#include "platform/ui/Image.h"

namespace Swishfall::UI::Controls {

void ActiveInactiveElement::SetSpriteActive(bool isActive) {
    if (_image != nullptr) {
        _image->Sprite = isActive ? _activeSprite : _inactiveSprite;
    }
}

}  // namespace Swishfall::UI::Controls

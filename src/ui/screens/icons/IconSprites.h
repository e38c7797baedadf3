#pragma once

#include "meta/IconSpec.h"
#include "platform/ui/Sprite.h"

namespace Swishfall::UI::Views {

// One vector sprite per icon description, shared by every image that shows it, so a picture on many slots is
// painted once per shown size.
class IconSprites {
public:
    static constexpr float NATURAL_SIZE = 128.0F;

    // Made on first use. A shape the painter does not know gets a plain badge and one warning naming it.
    static Platform::UI::SpritePtr Get(const Meta::IconSpec& icon);
};

}  // namespace Swishfall::UI::Views

#pragma once

#include <string_view>

#include "ui/screens/icons/IconCanvas.h"

namespace Swishfall::UI::Views {

// Portraits: a round badge in the main colour with a face on it in the accent colour. The badge leaves a
// margin so that the frame drawn around the portrait keeps a band of its own (see FrameIcons).
class AvatarIcons {
public:
    // The badge's radius, a fraction of the icon's side.
    static constexpr float BADGE_RADIUS = 0.45F;

    static bool Knows(std::string_view shape);
    // False, painting nothing, for a shape that is not a portrait.
    static bool Paint(std::string_view shape, const IconCanvas& canvas);
};

}  // namespace Swishfall::UI::Views

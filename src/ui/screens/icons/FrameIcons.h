#pragma once

#include <string_view>

#include "ui/screens/icons/IconCanvas.h"

namespace Swishfall::UI::Views {

// Borders around a portrait. Each is a band from HOLE_RADIUS out to the icon's edge with a see-through
// middle, so the portrait placed inside (inset by about 7 % of the frame's side, as the player panel does)
// overlaps the band and no gap shows between them, and a frame shown on its own still reads as a frame.
class FrameIcons {
public:
    static constexpr float HOLE_RADIUS = 0.37F;
    static constexpr float OUTER_RADIUS = 0.49F;

    static bool Knows(std::string_view shape);
    // False, painting nothing, for a shape that is not a frame.
    static bool Paint(std::string_view shape, const IconCanvas& canvas);
};

}  // namespace Swishfall::UI::Views

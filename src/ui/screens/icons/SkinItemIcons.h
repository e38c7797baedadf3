#pragma once

#include <string_view>

#include "ui/screens/icons/IconCanvas.h"

namespace Swishfall::UI::Views {

// The shop pictures of what a character wears: balls by their pattern, the body, and hats, which are drawn
// from the same outlines the unit wears in the world so that the shop shows what the duel will.
class SkinItemIcons {
public:
    static bool Knows(std::string_view shape);
    // False, painting nothing, for a shape that is none of these.
    static bool Paint(std::string_view shape, const IconCanvas& canvas);
};

}  // namespace Swishfall::UI::Views

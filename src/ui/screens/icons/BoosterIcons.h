#pragma once

#include <string_view>

#include "ui/screens/icons/IconCanvas.h"

namespace Swishfall::UI::Views {

// The pictures of the boosters an offer sells: the armor's shield, the ghost ball and the aiming path.
class BoosterIcons {
public:
    static bool Knows(std::string_view shape);
    // False, painting nothing, for a shape that is not a booster picture.
    static bool Paint(std::string_view shape, const IconCanvas& canvas);
};

}  // namespace Swishfall::UI::Views

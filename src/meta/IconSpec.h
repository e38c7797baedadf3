#pragma once

#include <string>
#include <vector>

#include "meta/Color.h"

namespace Swishfall::Meta {

// A picture that the UI generates at start-up rather than loads: a shape kind drawn in the given colours
// (first the main colour, then accents). Gray asks for the desaturated "not owned" look of the same icon.
struct IconSpec {
    std::string Shape;
    std::vector<Color> Colors;
    bool Gray = false;

    IconSpec AsGray() const {
        IconSpec gray = *this;
        gray.Gray = true;
        return gray;
    }

    friend bool operator==(const IconSpec&, const IconSpec&) = default;
};

}  // namespace Swishfall::Meta

#pragma once

#include "meta/Color.h"

namespace Swishfall::Meta::Skins {

// Materials are flat colours: the main colour of a surface and its accent (a ball's seams, a body's
// outline, a hat's band).
struct Material {
    Color Main;
    Color Accent;

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace Swishfall::Meta::Skins

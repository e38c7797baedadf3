#pragma once

#include <string_view>

#include "meta/IconSpec.h"
#include "platform/render/Painter.h"

namespace Swishfall::UI::Views {

// Paints the catalogue's generated pictures (portraits, frames, skins, booster pictures) from their icon
// descriptions.
class IconPainter {
public:
    static bool Knows(std::string_view shape);
    // Paints `icon` into the square centred in `box`: its shape in its colours, or for a shape it does not
    // know a plain rounded badge in the main colour. Gray icons come out without any colour. Returns whether
    // the shape was known.
    static bool Paint(Platform::Painter& painter, const Platform::RectF& box, const Meta::IconSpec& icon);
};

}  // namespace Swishfall::UI::Views

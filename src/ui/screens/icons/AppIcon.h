#pragma once

#include "platform/render/Bitmap.h"

namespace Swishfall::UI::Views {

// The game's own icon, painted with the icon painter rather than shipped as a picture: a ball dropping
// through the hoop on a sky-blue badge. The build paints it for the desktop (swishfall_paint_icon) and the
// window paints it for its title bar, so both are the same picture at every size.
class AppIcon {
public:
    static constexpr int MIN_SIZE = 16;
    static constexpr int MAX_SIZE = 1024;

    // A square picture of `size` pixels (clamped to MIN_SIZE..MAX_SIZE), transparent around the badge.
    static Platform::Bitmap Paint(int size);
};

}  // namespace Swishfall::UI::Views

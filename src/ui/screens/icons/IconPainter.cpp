/*
 * Turns an icon description into a picture by offering its shape name to four icon families in
 * turn: avatars, frames, boosters, then skin items. The first family that knows the name paints it
 * and the rest are not asked. Paint falls back to a badge when none does, while Knows asks the
 * same families without painting.
 */
#include "ui/screens/icons/IconPainter.h"

#include "ui/screens/icons/AvatarIcons.h"
#include "ui/screens/icons/BoosterIcons.h"
#include "ui/screens/icons/FrameIcons.h"
#include "ui/screens/icons/IconCanvas.h"
#include "ui/screens/icons/SkinItemIcons.h"

namespace Swishfall::UI::Views {

namespace {

void PaintBadge(const IconCanvas& c) {
    c.RoundedBox({0.5F, 0.5F}, {0.42F, 0.42F}, 0.14F, c.Main(), IconCanvas::Edge(c.Main()), 0.03F);
    c.Shine({0.34F, 0.22F}, {0.14F, 0.05F}, -0.3F, 0.3F);
}

}  // namespace

bool IconPainter::Knows(std::string_view shape) {
    return AvatarIcons::Knows(shape) || FrameIcons::Knows(shape) || BoosterIcons::Knows(shape) ||
           SkinItemIcons::Knows(shape);
}

bool IconPainter::Paint(Platform::Painter& painter, const Platform::RectF& box, const Meta::IconSpec& icon) {
    const IconCanvas canvas(painter, box, icon);
    // A ball mesh and a portrait share "star"; the portrait's picture carries no face, so it serves both.
    const bool known = AvatarIcons::Paint(icon.Shape, canvas) || FrameIcons::Paint(icon.Shape, canvas) ||
                       BoosterIcons::Paint(icon.Shape, canvas) || SkinItemIcons::Paint(icon.Shape, canvas);
    if (!known) {
        PaintBadge(canvas);
    }
    // Comes after all the painting, so that it covers the badge as well as a known shape.
    if (icon.Gray) {
        canvas.Desaturate();
    }
    return known;
}

}  // namespace Swishfall::UI::Views

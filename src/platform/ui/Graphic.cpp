/*
 * Blends the graphic's own colour, its state tint and the group alpha by multiplication.
 */
#include "platform/ui/Graphic.h"

namespace Platform::UI {

Color Graphic::Effective(float groupAlpha) const {
    return {_color.r * StateTint.r, _color.g * StateTint.g, _color.b * StateTint.b,
            _color.a * StateTint.a * groupAlpha};
}

}  // namespace Platform::UI

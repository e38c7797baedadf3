#include "ui/screens/IconImage.h"

#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "ui/screens/icons/IconSprites.h"

namespace Swishfall::UI::Views {

void IconImage::Apply(Platform::UI::Image& image, const Meta::IconSpec& icon) {
    image.Sprite = IconSprites::Get(icon);
    image.PreserveAspect = true;
    // The image multiplies its sprite by its colour: white shows the icon as painted. Alpha stays, as fades
    // may be driving it.
    image.SetColor(Platform::Color::White().WithAlpha(image.Alpha()));
}

}  // namespace Swishfall::UI::Views

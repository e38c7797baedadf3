#include "ui/screens/IconImage.h"

#include "platform/render/Color.h"
#include "platform/ui/Image.h"

namespace Swishfall::UI::Views {

void IconImage::Apply(Platform::UI::Image& image, const Meta::IconSpec& icon) {
    if (icon.Colors.empty()) {
        image.SetColor(Platform::Color(0.8F, 0.8F, 0.8F, 1.0F));
        return;
    }
    const Meta::Color& c = icon.Colors.front();
    Platform::Color color = Platform::Color::FromBytes(c.R, c.G, c.B);
    if (icon.Gray) {
        const float grey = 0.3F * color.r + 0.59F * color.g + 0.11F * color.b;
        color = Platform::Color(grey, grey, grey, color.a);
    }
    image.SetColor(color);
}

}  // namespace Swishfall::UI::Views

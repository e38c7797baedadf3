#pragma once

#include "meta/IconSpec.h"

namespace Platform::UI {
class Image;
}

namespace Swishfall::UI::Views {

// Shows a catalogue picture on an image: the painted icon, greyed for the "not owned" look.
class IconImage {
public:
    static void Apply(Platform::UI::Image& image, const Meta::IconSpec& icon);
};

}  // namespace Swishfall::UI::Views

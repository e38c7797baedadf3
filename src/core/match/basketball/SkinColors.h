#pragma once

#include "meta/Color.h"
#include "platform/render/Color.h"

namespace Swishfall::Core::Basketball {

// A catalogue colour as the renderer takes it.
inline Platform::Color ToRender(const Meta::Color& c) {
    return Platform::Color::FromBytes(c.R, c.G, c.B);
}

}  // namespace Swishfall::Core::Basketball

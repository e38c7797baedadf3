#pragma once

#include "platform/engine/Vector.h"

namespace Platform {

// What the game asks of the UI event system: whether screen controls react, and whether a pointer is over
// one. The UI toolkit implements it; the match only needs this much.
class IUIEventSystem {
public:
    virtual ~IUIEventSystem() = default;

    virtual bool Enabled() const = 0;
    // While disabled, screen controls ignore the pointer (the hoop zoom turns them off).
    virtual void SetEnabled(bool enabled) = 0;
    // Whether the finger's current press (screen pixels, origin bottom-left) is over a UI element that
    // takes the pointer.
    virtual bool IsPointerOverUI(int fingerId) const = 0;
};

}  // namespace Platform

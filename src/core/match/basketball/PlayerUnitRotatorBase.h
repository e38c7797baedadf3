#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Core::Basketball {

// A part of a unit that reacts to the aiming life cycle. The unit finds every rotator under itself when it
// is created and forwards each aiming call to all of them, in the order found.
class PlayerUnitRotatorBase : public Platform::Component {
public:
    virtual void OnAimingBegin() {}
    virtual void OnAimingEnd() {}
    virtual void OnThrowBall() {}
    virtual void OnAimingDirectionChanged(Platform::Vector2 /*direction*/) {}
    virtual void Dispose() {}
};

}  // namespace Swishfall::Core::Basketball

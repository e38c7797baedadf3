#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Core::Tutorial {

// The target of a guided throw, shown where the ball is to fly.
class PositionMarker final : public Platform::Component {
public:
    void SetActive(bool isActive);
    bool IsActive() const;
    // Moves the marker to (pos.x, pos.y); its depth stays.
    void SetPosition(Platform::Vector2 pos);
    Platform::Vector2 Position() const;
};

}  // namespace Swishfall::Core::Tutorial

#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Platform {
class Transform;
}

namespace Swishfall::Core::Tutorial {

// The target points of the guided phase, as objects of the scene in the order they are thrown at.
class TutorialThrowPositionsProvider final : public Platform::Component {
public:
    // The points belong to the same scene.
    explicit TutorialThrowPositionsProvider(std::vector<Platform::Transform*> points)
        : _points(std::move(points)) {}

    // Their world positions' (x, y), in order.
    std::vector<Platform::Vector2> GetPoints() const;

private:
    std::vector<Platform::Transform*> _points;
};

}  // namespace Swishfall::Core::Tutorial

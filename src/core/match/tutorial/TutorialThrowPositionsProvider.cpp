/*
 * Reads the points' positions afresh on each call, dropping depth and keeping order. Each stored
 * pointer is dereferenced unchecked, so none may be null or dangling.
 */
#include "core/match/tutorial/TutorialThrowPositionsProvider.h"

#include "platform/engine/Transform.h"

namespace Swishfall::Core::Tutorial {

std::vector<Platform::Vector2> TutorialThrowPositionsProvider::GetPoints() const {
    std::vector<Platform::Vector2> points;
    points.reserve(_points.size());
    for (const Platform::Transform* point : _points) {
        const Platform::Vector3 at = point->Position();
        points.push_back({at.x, at.y});
    }
    return points;
}

}  // namespace Swishfall::Core::Tutorial

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Core::Basketball {

class Unit;

// Brings back what has left the playground. A teleport into a wall or the ceiling can leave a ragdoll or
// a ball thrown from its hand pushed out through the far side, where nothing stops it and the level could
// never end. At every physics step, before the world moves, each unit of the scene whose root is outside
// the world goes back to its home spot on the floor, and a ball outside goes back to its unit's hand (the
// unit first goes home if that hand is not inside the court). Bodies that are only inside a wall are left
// to the physics, which pushes them back out.
class PlaygroundBounds final : public Platform::Component {
public:
    struct Box {
        float Left = 0.0F;
        float Right = 0.0F;
        float Bottom = 0.0F;
        float Top = 0.0F;

        // Edges included; false for a point with a coordinate that is not a number.
        bool Contains(Platform::Vector3 point) const {
            return point.x >= Left && point.x <= Right && point.y >= Bottom && point.y <= Top;
        }
    };

    // `court` is the open space inside the walls, floor and ceiling; `world` also holds those solid parts.
    PlaygroundBounds(Box court, Box world) : _court(court), _world(world) {}

    const Box& Court() const { return _court; }
    const Box& World() const { return _world; }

    // One check of the unit and its ball; what FixedUpdate does for every active unit of the scene.
    void KeepIn(Unit& unit) const;

protected:
    void FixedUpdate() override;

private:
    Box _court;
    Box _world;
};

}  // namespace Swishfall::Core::Basketball

#pragma once

#include <utility>
#include <vector>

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
        // Open boxes: touching edges do not overlap.
        bool Overlaps(const Box& other) const {
            return Left < other.Right && other.Left < Right && Bottom < other.Top && other.Bottom < Top;
        }
        Box Moved(Platform::Vector3 by) const {
            return {Left + by.x, Right + by.x, Bottom + by.y, Top + by.y};
        }
    };

    // `court` is the open space inside the walls, floor and ceiling; `world` also holds those solid parts.
    PlaygroundBounds(Box court, Box world) : _court(court), _world(world) {}

    const Box& Court() const { return _court; }
    const Box& World() const { return _world; }

    // One check of the unit and its ball; what FixedUpdate does for every active unit of the scene.
    void KeepIn(Unit& unit) const;

    // The bounding boxes of what a unit must never stand in: solid parts, see-through barriers and the hoop
    // with its net (which has no collider of its own). `underHoop`, the space below the ring and its board,
    // is kept clear too: from there no throw can rise through the ring.
    void SetBlocked(std::vector<Box> blocked, std::vector<Box> underHoop = {}) {
        _blocked = std::move(blocked);
        _underHoop = std::move(underHoop);
    }
    const std::vector<Box>& Blocked() const { return _blocked; }
    const std::vector<Box>& UnderHoop() const { return _underHoop; }

    // Where `unit` may stand with its root at `target`: `target` itself when the unit's footprint there is
    // inside the court and clear of the blocked parts, the space under the hoop and every other unit of the
    // scene; otherwise the nearest clear spot standing on the floor below, searched outwards along the
    // floor; its home spot if the whole floor is taken.
    Platform::Vector3 FreeSpot(const Unit& unit, Platform::Vector3 target) const;

protected:
    void FixedUpdate() override;

private:
    bool IsFree(const Box& footprint, const std::vector<Box>& others) const;

    Box _court;
    Box _world;
    std::vector<Box> _blocked;
    std::vector<Box> _underHoop;
};

}  // namespace Swishfall::Core::Basketball

#include "core/match/basketball/PlaygroundBounds.h"

#include <algorithm>
#include <cmath>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Unit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Basketball {

void PlaygroundBounds::KeepIn(Unit& unit) const {
    const bool ballOut = !unit.IsBallTaked() && unit.Ball().GetTransform().Owner().ActiveSelf() &&
                         !_world.Contains(unit.Ball().Position());
    if (!_world.Contains(unit.Transform().Position()) ||
        (ballOut && !_court.Contains(unit.ThrowPosition()))) {
        unit.ReturnHome();
    }
    if (ballOut) {
        unit.ReturnBall();
    }
}

namespace {

// The floor is searched in steps a fraction of a unit's width, far enough for a whole court.
constexpr float SEARCH_STEP = 0.1F;
constexpr int SEARCH_STEPS = 200;
// A hair above the floor, so the footprint does not touch it.
constexpr float FLOOR_CLEARANCE = 0.02F;

std::vector<const Unit*> SceneUnits(const Platform::GameObject& owner) {
    std::vector<const Unit*> units;
    for (Platform::GameObject* root : owner.GetScene().GetRootGameObjects()) {
        if (!root->ActiveInHierarchy()) {
            continue;
        }
        if (const Unit* unit = root->GetComponent<Unit>()) {
            units.push_back(unit);
        }
    }
    return units;
}

}  // namespace

bool PlaygroundBounds::IsFree(const Box& footprint, const std::vector<Box>& others) const {
    if (footprint.Left < _court.Left || footprint.Right > _court.Right || footprint.Bottom < _court.Bottom ||
        footprint.Top > _court.Top) {
        return false;
    }
    const auto overlaps = [&footprint](const Box& b) { return footprint.Overlaps(b); };
    return std::none_of(_blocked.begin(), _blocked.end(), overlaps) &&
           std::none_of(others.begin(), others.end(), overlaps);
}

Platform::Vector3 PlaygroundBounds::FreeSpot(const Unit& unit, Platform::Vector3 target) const {
    std::vector<Box> others;
    for (const Unit* other : SceneUnits(Owner())) {
        if (other != &unit) {
            others.push_back(other->Footprint().Moved(other->Transform().Position()));
        }
    }
    // A ball that has dropped through the ring comes to rest right under it, and no throw from there can
    // rise past the ring and its board, so that spot is never kept either.
    others.insert(others.end(), _underHoop.begin(), _underHoop.end());
    const Box& footprint = unit.Footprint();
    if (IsFree(footprint.Moved(target), others)) {
        return target;
    }
    const float standY = _court.Bottom - footprint.Bottom + FLOOR_CLEARANCE;
    const float x0 = std::isfinite(target.x) ? std::clamp(target.x, _court.Left, _court.Right) : 0.0F;
    for (int i = 0; i <= SEARCH_STEPS; ++i) {
        for (const float sign : {1.0F, -1.0F}) {
            const Platform::Vector3 spot(x0 + sign * SEARCH_STEP * static_cast<float>(i), standY, 0.0F);
            if (IsFree(footprint.Moved(spot), others)) {
                return spot;
            }
        }
    }
    return unit.HomePosition();
}

void PlaygroundBounds::FixedUpdate() {
    // The units are root objects of the duel scene; looking them up each step keeps no pointer that could
    // outlive them.
    for (Platform::GameObject* root : Owner().GetScene().GetRootGameObjects()) {
        if (!root->ActiveInHierarchy()) {
            continue;
        }
        if (Unit* unit = root->GetComponent<Unit>()) {
            KeepIn(*unit);
        }
    }
}

}  // namespace Swishfall::Core::Basketball

#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace Swishfall::Core::Basketball {

class Hoop;
class PlayerUnitEyeRotator;
class Unit;

// Keeps an opponent's eyes on its game: on its own ball while the ball is out of its hands, on the hoop
// while it holds it. A spinning eye (its unit was just hit) is left to spin.
class UnitGaze final : public Platform::Component {
public:
    UnitGaze(Unit& unit, std::vector<PlayerUnitEyeRotator*> eyes) : _unit(unit), _eyes(std::move(eyes)) {}

protected:
    void LateUpdate() override;

private:
    Hoop* FindHoop() const;

    Unit& _unit;
    std::vector<PlayerUnitEyeRotator*> _eyes;
};

}  // namespace Swishfall::Core::Basketball

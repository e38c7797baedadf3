#pragma once

#include <optional>

#include "platform/engine/Vector.h"

namespace Swishfall::Core::Basketball {
class Hoop;
class Player;
}  // namespace Swishfall::Core::Basketball

namespace Swishfall::App {

// A throw as the player's controller makes it: a unit direction and the ball's starting speed.
struct ChosenThrow {
    Platform::Vector2 Direction;
    float Speed = 0.0F;
};

// The speeds a drag can give, from the lightest drag that still has a direction to full tension.
struct ThrowSpeeds {
    float Min = 0.0F;
    float Max = 0.0F;
};

// The throw the built-in player makes at the hoop: candidate arcs are flown in the trajectory preview's
// copy of the playground, so one is taken only when the physics drops it into the ring from above after a
// touch above the ring, as the hoop counts a goal. From a spot with no such arc (under the ring, behind the
// board) the ball is knocked to open floor on the ring's open side instead. Nothing while the preview's
// world is not loaded. Deterministic: the same scene gives the same throw.
std::optional<ChosenThrow> ChooseHoopThrow(Core::Basketball::Player& player, Core::Basketball::Hoop& hoop,
                                           float gravity, ThrowSpeeds speeds);

}  // namespace Swishfall::App

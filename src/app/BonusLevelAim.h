#pragma once

#include <optional>
#include <string>

#include "platform/engine/Vector.h"

namespace Platform {
class InputState;
}

namespace Swishfall::GameStates {
class BonusLevelState;
}

namespace Swishfall::App {

class GameSession;

// The drag from the built-in player's press point, in screen pixels, that throws at a hoop of the bonus
// level: "hoop" or "x3" for the 3-point one, "x10" for the 10-point one, whose arc crosses the x2 zone.
// Nothing while no visit is wired; std::invalid_argument for another target.
std::optional<Platform::Vector2> BonusAimDrag(const Platform::InputState& input, GameSession& session,
                                              GameStates::BonusLevelState& bonus, const std::string& target);

}  // namespace Swishfall::App

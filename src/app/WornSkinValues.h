#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Swishfall::App {

class GameSession;

// The automation's readings of what is worn: "skin.unit", "skin.ball" and "skin.hat" (the ids on the
// player's unit in a duel, or on the showcase in the skins shop; "-" when there is neither) and
// "showcase.has_ball" (whether the showcase holds the ball; "-" outside the shop).
void AddWornSkinValues(GameSession& session,
                       std::vector<std::pair<std::string, std::function<std::string()>>>& values);

}  // namespace Swishfall::App

#pragma once

#include <string_view>

namespace Swishfall::Constants {

// Build indices of the scenes. The boot scene is loaded once at start-up; no state loads it again.
inline constexpr int BOOT_SCENE_INDEX = 0;
inline constexpr int GAME_SCENE_INDEX = 1;
inline constexpr int BONUS_LEVEL_SCENE_INDEX = 2;
inline constexpr int SHOP_SCENE_INDEX = 3;
inline constexpr int TUTORIAL_SCENE_INDEX = 4;

// Balls through the hoop that end a duel.
inline constexpr int WIN_SCORE_COUNT = 3;

// Physics layers the code relies on. The playground's solid parts are what the bot's line of sight and the
// balancer's ground probe test against; a bonus-level ball drops to the default layer after its throw.
inline constexpr int DEFAULT_LAYER_INDEX = 0;
inline constexpr int PLAYER_BALL_LAYER_INDEX = 6;
inline constexpr int LAYER_PLAYGROUND = 14;
// The player's ball while the ghost booster is on; what it passes through is the scene's layer matrix.
inline constexpr int GHOST_BALL_LAYER_INDEX = 16;

// 1-based level numbers from which the menu shows these buttons.
inline constexpr int LVL_NUMBER_TO_SHOW_MISSIONS = 5;
inline constexpr int LVL_NUMBER_TO_SHOW_TOURNAMENT = 7;
inline constexpr int LVL_NUMBER_TO_SHOW_SKINS_SHOP = 3;

// Nothing reads it: the stored record carries its own first-run name.
inline constexpr std::string_view DEFAULT_PLAYER_NAME = "Player";

}  // namespace Swishfall::Constants

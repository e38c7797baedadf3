/*
 * Copies the ball counts and names out of the level context once, at construction, so later
 * changes in the match do not reach the popup, and wraps the given callback as its close command.
 */
#include "ui/screens/ingame/ScorePopupViewModel.h"

#include "core/match/game/LevelContext.h"

namespace Swishfall::UI::ViewModels {

// Only the player's name may be missing, and then it becomes an empty string; both ball counts and
// the enemy's name must already be set.
ScorePopupViewModel::ScorePopupViewModel(const Core::Game::LevelContext& levelContext,
                                         std::function<void()> onClose)
    : PlayerBalls(levelContext.PlayerInfo.Balls->Value()),
      EnemyBalls(levelContext.BotInfo.Balls->Value()),
      PlayerName(levelContext.PlayerInfo.Name ? levelContext.PlayerInfo.Name->Value() : std::string()),
      EnemyName(levelContext.BotInfo.Name->Value()),
      Close(std::move(onClose)) {}

}  // namespace Swishfall::UI::ViewModels

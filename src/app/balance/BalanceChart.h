#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/BalanceTable.h"
#include "platform/render/Bitmap.h"

namespace Swishfall::App::Balance {

inline constexpr int BALANCE_CHART_WIDTH = 1200;
inline constexpr int BALANCE_CHART_HEIGHT = 1000;

// Four bar charts by level, drawn by the game's painter: the skilled player's win rate, the median duel, the
// bot's time between goals and the novice's throws to a first goal, each with the goal it is tuned to.
Platform::Bitmap DrawBalanceChart(const std::vector<BalanceRow>& rows, const std::string& caption);

}  // namespace Swishfall::App::Balance

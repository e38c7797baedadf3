#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/balance/BalanceSample.h"

namespace Swishfall::App::Balance {

// One level of the report.
struct BalanceRow {
    int Level = 0;
    std::string Playground;
    // The skilled player's duels that ended, and those stopped at the frame budget.
    int Duels = 0;
    int Unfinished = 0;
    // Share of the ended duels the skilled player won, 0 to 1.
    std::optional<double> WinRate;
    // Median game seconds of an ended duel.
    std::optional<double> DuelSeconds;
    // The bot's goals over those duels, and the mean game seconds from the start, or its previous goal,
    // to each of them.
    int BotGoals = 0;
    std::optional<double> BotGoalInterval;
    // The novice's runs, how many scored within the allowance, and the median throws to its first goal
    // (a run that never scored counts as more than any that did; nothing when that is the median).
    int NoviceRuns = 0;
    int NoviceScored = 0;
    std::optional<double> NoviceMedianThrows;
};

// The median of values where a missing one stands above every present one; nothing for no values or a
// median that falls on a missing one.
std::optional<double> CensoredMedian(const std::vector<std::optional<double>>& values);

// One row per level that has samples, in level order. `playgrounds[level - 1]` names a level's playground.
std::vector<BalanceRow> SummarizeSamples(const std::vector<BalanceSample>& samples,
                                         const std::vector<std::string>& playgrounds);

inline constexpr const char* BALANCE_CSV_HEADER =
    "level,playground,duels,unfinished,win_rate,duel_seconds_median,bot_goals,bot_goal_interval_mean,"
    "novice_runs,novice_scored,novice_median_throws";

// A header line and one line per row; a value that is not known is an empty field.
std::string FormatCsv(const std::vector<BalanceRow>& rows);
// Aligned columns for a terminal or a note; an unknown value shows as "-".
std::string FormatTable(const std::vector<BalanceRow>& rows);

}  // namespace Swishfall::App::Balance

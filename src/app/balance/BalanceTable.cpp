/*
 * Condenses the samples into one row per level and formats the rows as CSV or as an aligned text
 * table. SummarizeSamples keeps skilled duels and novice runs apart, and CensoredMedian can give a
 * middle value even when some runs never reached theirs. A figure that cannot be known stays an
 * empty optional up to the formatting, where the CSV leaves the cell blank and the table shows a
 * dash or, for novice throws, a lower bound.
 */
#include "app/balance/BalanceTable.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

namespace Swishfall::App::Balance {

// A missing value counts as larger than every finite one: {4, 9, none} gives 9, because the middle
// value is known. {4, none} gives nothing, since the mean of 4 and infinity is infinity.
std::optional<double> CensoredMedian(const std::vector<std::optional<double>>& values) {
    if (values.empty()) {
        return std::nullopt;
    }
    const double missing = std::numeric_limits<double>::infinity();
    std::vector<double> sorted;
    sorted.reserve(values.size());
    for (const auto& v : values) {
        sorted.push_back(v.value_or(missing));
    }
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
    if (median == missing) {
        return std::nullopt;
    }
    return median;
}

std::vector<BalanceRow> SummarizeSamples(const std::vector<BalanceSample>& samples,
                                         const std::vector<std::string>& playgrounds) {
    // The map hands the levels out in rising order, whatever order the samples come in. It holds
    // pointers into `samples`, so nothing from it may outlive this call.
    std::map<int, std::vector<const BalanceSample*>> byLevel;
    for (const BalanceSample& sample : samples) {
        byLevel[sample.Task.Level].push_back(&sample);
    }
    std::vector<BalanceRow> rows;
    for (const auto& [level, levelSamples] : byLevel) {
        BalanceRow row;
        row.Level = level;
        if (level >= 1 && static_cast<std::size_t>(level) <= playgrounds.size()) {
            row.Playground = playgrounds[static_cast<std::size_t>(level - 1)];
        }
        int wins = 0;
        double intervalSum = 0.0;
        std::vector<std::optional<double>> seconds;
        std::vector<std::optional<double>> throws;
        for (const BalanceSample* sample : levelSamples) {
            if (sample->Task.Model == BalanceModel::Novice) {
                ++row.NoviceRuns;
                if (sample->ThrowsToFirstGoal) {
                    ++row.NoviceScored;
                    throws.emplace_back(*sample->ThrowsToFirstGoal);
                } else {
                    // A novice without a goal still takes a place in the list; left out, the
                    // median would come only from the runs that scored.
                    throws.emplace_back();
                }
                continue;
            }
            // Unfinished duels are counted apart and stay out of the win rate, the median length
            // and the bot's goals.
            if (!sample->Finished) {
                ++row.Unfinished;
                continue;
            }
            ++row.Duels;
            wins += sample->Won ? 1 : 0;
            seconds.emplace_back(sample->Seconds);
            // The first interval runs from the start tap. Goals at 12, 30 and 45 s add 12 + 18 +
            // 15 = 45, over 3 goals an average of 15 s; the time after the last goal is not
            // counted.
            double previous = 0.0;
            for (double t : sample->BotGoalSeconds) {
                intervalSum += t - previous;
                previous = t;
                ++row.BotGoals;
            }
        }
        if (row.Duels > 0) {
            row.WinRate = static_cast<double>(wins) / row.Duels;
            row.DuelSeconds = CensoredMedian(seconds);
        }
        if (row.BotGoals > 0) {
            row.BotGoalInterval = intervalSum / row.BotGoals;
        }
        row.NoviceMedianThrows = CensoredMedian(throws);
        rows.push_back(row);
    }
    return rows;
}

namespace {

std::string Fixed(const std::optional<double>& value, int decimals, const char* none) {
    if (!value) {
        return none;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

}  // namespace

std::string FormatCsv(const std::vector<BalanceRow>& rows) {
    std::ostringstream out;
    out << BALANCE_CSV_HEADER << "\n";
    for (const BalanceRow& r : rows) {
        out << r.Level << ',' << r.Playground << ',' << r.Duels << ',' << r.Unfinished << ','
            << Fixed(r.WinRate, 3, "") << ',' << Fixed(r.DuelSeconds, 1, "") << ',' << r.BotGoals << ','
            << Fixed(r.BotGoalInterval, 1, "") << ',' << r.NoviceRuns << ',' << r.NoviceScored << ','
            << Fixed(r.NoviceMedianThrows, 1, "") << "\n";
    }
    return out.str();
}

std::string FormatTable(const std::vector<BalanceRow>& rows) {
    std::ostringstream out;
    char line[256];
    // The column widths here and in the row format below have to stay the same, or the headings no
    // longer stand over their figures.
    std::snprintf(line, sizeof line, "%5s  %-10s %5s %16s %11s %10s %14s %15s\n", "level", "playground",
                  "duels", "skilled win rate", "duel s (md)", "bot goals", "bot goal every", "novice throws");
    out << line;
    for (const BalanceRow& r : rows) {
        // 48 finished and 2 unfinished duels show as `48+2?`.
        const std::string duels =
            std::to_string(r.Duels) + (r.Unfinished > 0 ? "+" + std::to_string(r.Unfinished) + "?" : "");
        const std::string winRate = r.WinRate ? Fixed(*r.WinRate * 100.0, 0, "-") + " %" : "-";
        const std::string interval = r.BotGoalInterval ? Fixed(r.BotGoalInterval, 1, "-") + " s" : "-";
        // With 4 goals in 10 runs the median is unknown, and the cell reads `>30 (4/10)`.
        const std::string novice =
            (r.NoviceMedianThrows ? Fixed(r.NoviceMedianThrows, 1, "-")
                                  : std::string(">") + std::to_string(NOVICE_MAX_THROWS)) +
            " (" + std::to_string(r.NoviceScored) + "/" + std::to_string(r.NoviceRuns) + ")";
        std::snprintf(line, sizeof line, "%5d  %-10s %5s %16s %11s %10d %14s %15s\n", r.Level,
                      r.Playground.c_str(), duels.c_str(), winRate.c_str(),
                      Fixed(r.DuelSeconds, 1, "-").c_str(), r.BotGoals, interval.c_str(), novice.c_str());
        out << line;
    }
    return out.str();
}

}  // namespace Swishfall::App::Balance

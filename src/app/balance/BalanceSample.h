#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Swishfall::App::Balance {

// The novice gives up after this many throws without a goal.
inline constexpr int NOVICE_MAX_THROWS = 30;

// Who plays a sample: the skilled player a whole duel, or the novice until its first goal.
enum class BalanceModel { Skilled, Novice };

struct BalanceTask {
    int Level = 1;
    BalanceModel Model = BalanceModel::Skilled;
    // Which of the level's runs of that model: 0 to duels - 1.
    int Index = 0;
    friend bool operator==(const BalanceTask&, const BalanceTask&) = default;
};

// What one run measured.
struct BalanceSample {
    BalanceTask Task;
    // False when the duel did not end within its frame budget; nothing else is then known.
    bool Finished = false;
    bool Won = false;
    // Game seconds from the start tap to the deciding ball.
    double Seconds = 0.0;
    // From the start tap to each of the bot's goals.
    std::vector<double> BotGoalSeconds;
    // The novice's throws up to and including its first goal; nothing when it did not score within its
    // allowance of throws.
    std::optional<int> ThrowsToFirstGoal;
    friend bool operator==(const BalanceSample&, const BalanceSample&) = default;
};

// Every run of a report in one fixed order (level, then model, then index), whatever the workers.
std::vector<BalanceTask> BalanceTasks(int firstLevel, int lastLevel, int duels);

// The generator seed of one run: a mix of the report's seed and the run, so that a run plays the same
// whichever worker plays it and after whatever other runs.
std::uint32_t SampleSeed(std::uint32_t reportSeed, const BalanceTask& task);

// One line of text (a worker's report to its parent) and back; the numbers survive exactly.
std::string FormatSample(const BalanceSample& sample);
std::optional<BalanceSample> ParseSample(std::string_view line);

}  // namespace Swishfall::App::Balance

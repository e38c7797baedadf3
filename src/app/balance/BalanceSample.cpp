/*
 * Lists the runs of a report, gives each one its seed and turns a result into one line of text and
 * back. FormatSample and ParseSample have to agree field by field: a change to the order or form
 * in one needs the same change in the other.
 */
#include "app/balance/BalanceSample.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Swishfall::App::Balance {

// Levels 2 to 3 with 50 duels give 200 tasks: 50 skilled and 50 novice runs of level 2, then the
// same for level 3.
std::vector<BalanceTask> BalanceTasks(int firstLevel, int lastLevel, int duels) {
    std::vector<BalanceTask> tasks;
    for (int level = firstLevel; level <= lastLevel; ++level) {
        for (BalanceModel model : {BalanceModel::Skilled, BalanceModel::Novice}) {
            for (int index = 0; index < duels; ++index) {
                tasks.push_back({level, model, index});
            }
        }
    }
    return tasks;
}

namespace {

// Spreads a change in the input over the 64 bits; the unsigned arithmetic wraps round. Each step
// can be undone, so two different inputs never give the same result.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31U);
}

std::string Number(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

template <typename T>
bool Read(std::string_view& rest, T& value) {
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The number has to end at a space or at the end of the line, so `12x` is refused instead of
    // being read as 12.
    if (result.ec != std::errc{} || (result.ptr != rest.data() + rest.size() && *result.ptr != ' ')) {
        return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(result.ptr - rest.data()));
    return true;
}

constexpr std::string_view TAG = "sample";

}  // namespace

std::uint32_t SampleSeed(std::uint32_t reportSeed, const BalanceTask& task) {
    std::uint64_t x = Mix(reportSeed);
    // Each part goes in only after the one before it is mixed, so swapping level and index, as in
    // 1 and 2 against 2 and 1, does not cancel out.
    x = Mix(x ^ static_cast<std::uint64_t>(task.Level));
    x = Mix(x ^ (task.Model == BalanceModel::Novice ? 1U : 0U));
    x = Mix(x ^ static_cast<std::uint64_t>(task.Index));
    return static_cast<std::uint32_t>(x >> 32U);
}

// sample LEVEL a|n INDEX FINISHED WON SECONDS THROWS|- GOALS T1 .. TN
std::string FormatSample(const BalanceSample& sample) {
    std::ostringstream out;
    out << TAG << ' ' << sample.Task.Level << ' ' << (sample.Task.Model == BalanceModel::Novice ? 'n' : 'a')
        << ' ' << sample.Task.Index << ' ' << (sample.Finished ? 1 : 0) << ' ' << (sample.Won ? 1 : 0) << ' '
        << Number(sample.Seconds) << ' '
        << (sample.ThrowsToFirstGoal ? std::to_string(*sample.ThrowsToFirstGoal) : std::string("-")) << ' '
        << sample.BotGoalSeconds.size();
    for (double t : sample.BotGoalSeconds) {
        out << ' ' << Number(t);
    }
    return out.str();
}

std::optional<BalanceSample> ParseSample(std::string_view line) {
    if (line.substr(0, TAG.size()) != TAG) {
        return std::nullopt;
    }
    std::string_view rest = line.substr(TAG.size());
    BalanceSample sample;
    if (!Read(rest, sample.Task.Level) || rest.size() < 2 || rest[0] != ' ') {
        return std::nullopt;
    }
    if (rest[1] != 'a' && rest[1] != 'n') {
        return std::nullopt;
    }
    sample.Task.Model = rest[1] == 'n' ? BalanceModel::Novice : BalanceModel::Skilled;
    rest.remove_prefix(2);
    int finished = 0;
    int won = 0;
    // from_chars also accepts `inf` and `nan`, hence the isfinite checks here and on the goal
    // times.
    if (!Read(rest, sample.Task.Index) || !Read(rest, finished) || !Read(rest, won) ||
        !Read(rest, sample.Seconds) || finished < 0 || finished > 1 || won < 0 || won > 1 ||
        !std::isfinite(sample.Seconds)) {
        return std::nullopt;
    }
    sample.Finished = finished == 1;
    sample.Won = won == 1;
    if (rest.size() >= 2 && rest.substr(0, 2) == " -") {
        rest.remove_prefix(2);
    } else {
        int throws = 0;
        if (!Read(rest, throws) || throws < 1) {
            return std::nullopt;
        }
        sample.ThrowsToFirstGoal = throws;
    }
    std::size_t goals = 0;
    // The limit bounds the loop below, whatever count the line claims.
    if (!Read(rest, goals) || goals > 1000) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < goals; ++i) {
        double t = 0.0;
        if (!Read(rest, t) || !std::isfinite(t)) {
            return std::nullopt;
        }
        sample.BotGoalSeconds.push_back(t);
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    return sample;
}

}  // namespace Swishfall::App::Balance

/*
 * Plays one task of the report in a game started for it alone and reduces the outcome to a
 * BalanceSample. The run's seed feeds the shared generator and, with a salt each, the two aiming
 * models. The task's model then picks the aim and the condition that ends RunAutoplay. The game's
 * data folder is a RunFolder, which is removed when PlaySample returns.
 */
#include "app/balance/BalancePlay.h"

#include <system_error>

#include "app/GameHost.h"
#include "app/GameSession.h"
#include "app/balance/NoviceAim.h"
#include "app/balance/SkilledAim.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"

namespace Swishfall::App::Balance {

namespace {

// The models' noise comes from generators of their own, apart from the game's dice.
constexpr std::uint32_t NOVICE_SEED_SALT = 0x5BD1E995U;
constexpr std::uint32_t SKILLED_SEED_SALT = 0x27D4EB2FU;

// A folder that exists for one run only.
class RunFolder {
public:
    // Whatever is already at the path is cleared first, as create_directories returns false for a
    // folder that exists. A failure shows only in `error`, so PlaySample needs that string to be
    // empty when it is called.
    RunFolder(std::filesystem::path path, std::string& error) : _path(std::move(path)) {
        std::error_code code;
        std::filesystem::remove_all(_path, code);
        if (!std::filesystem::create_directories(_path, code)) {
            error = "cannot make " + _path.string() + ": " + code.message();
        }
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace

std::optional<BalanceSample> PlaySample(const BalanceSetup& setup, const BalanceTask& task,
                                        std::string& error) {
    const bool novice = task.Model == BalanceModel::Novice;
    RunFolder folder(setup.ScratchDirectory / ("level" + std::to_string(task.Level) +
                                               (novice ? "-novice-" : "-duel-") + std::to_string(task.Index)),
                     error);
    if (!error.empty()) {
        return std::nullopt;
    }
    const std::uint32_t seed = SampleSeed(setup.Seed, task);
    Platform::Random::InitState(seed);
    auto record = std::make_unique<Platform::MemoryKeyValueStore>();
    // The record counts levels from 0, so level 3 is stored as 2.
    record->SetInt(setup.LevelIndexKey, task.Level - 1);
    // Declared after `folder`, so the host is destroyed before its data folder is removed.
    std::unique_ptr<GameHost> host =
        GameHost::Start({setup.AssetsDirectory, folder.Path(), true, setup.Version, true, "", {}},
                        GameHostParts{std::move(record), setup.Sounds}, error);
    if (!host) {
        return std::nullopt;
    }

    NoviceAim aim(seed ^ NOVICE_SEED_SALT);
    SkilledAim skilled(seed ^ SKILLED_SEED_SALT);
    AutoplayOptions options;
    options.MaxFramesPerLevel = MAX_FRAMES_PER_DUEL;
    if (novice) {
        // Losses to the bot are restarted, as a new player would, until the first goal or the last throw.
        options.Levels = NOVICE_MAX_THROWS + 1;
        options.Aim = &aim;
        options.StopWhen = [](const AutoplayResult& r) {
            return r.ThrowsToFirstGoal.has_value() || r.Throws > NOVICE_MAX_THROWS;
        };
    } else {
        options.Levels = 1;
        options.Aim = &skilled;
        options.StopWhen = [](const AutoplayResult& r) { return !r.Levels.empty(); };
    }
    const AutoplayResult result = RunAutoplay(host->Engine(), host->Session(), options);

    BalanceSample sample;
    sample.Task = task;
    sample.Finished = !result.TimedOut;
    if (novice) {
        // The run stops only past 30 throws, so a first goal on throw 31 can still be reported. It
        // is outside the allowance and dropped, while one on throw 30 counts.
        if (result.ThrowsToFirstGoal && *result.ThrowsToFirstGoal <= NOVICE_MAX_THROWS) {
            sample.ThrowsToFirstGoal = result.ThrowsToFirstGoal;
        }
    } else if (!result.Levels.empty()) {
        const AutoplayLevel& level = result.Levels.front();
        sample.Won = level.Won;
        sample.Seconds = level.Seconds;
        sample.BotGoalSeconds = level.BotGoalSeconds;
    } else {
        // No level came to an end, so there is no duel to measure even if the frame budget was not
        // used up.
        sample.Finished = false;
    }
    return sample;
}

}  // namespace Swishfall::App::Balance

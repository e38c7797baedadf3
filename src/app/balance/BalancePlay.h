#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/balance/BalanceSample.h"

namespace Swishfall::AudioSystem {
class SoundList;
}

namespace Swishfall::App::Balance {

// A duel that has not ended after ten minutes of play is stopped and counted as not finished.
inline constexpr int MAX_FRAMES_PER_DUEL = 60 * 60 * 10;

struct BalanceSetup {
    std::filesystem::path AssetsDirectory;
    // Each run gets a fresh folder under this one, removed when it ends.
    std::filesystem::path ScratchDirectory;
    std::uint32_t Seed = 1;
    std::string Version;
    // The store key of the record's level index, which a run presets.
    std::string LevelIndexKey;
    // Read once for all runs.
    std::shared_ptr<const AudioSystem::SoundList> Sounds;
};

// Plays one run headless in a game of its own: a fresh in-memory record at the task's level and a fresh
// data folder, the shared generator seeded for this run alone. Nothing with `error` set when the game
// cannot start.
std::optional<BalanceSample> PlaySample(const BalanceSetup& setup, const BalanceTask& task,
                                        std::string& error);

}  // namespace Swishfall::App::Balance

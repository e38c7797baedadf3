#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Swishfall::App {
struct AutomationContext;
}

namespace Swishfall::App::Replay {

// Frames between two checkpoints of a recording.
inline constexpr int CHECK_INTERVAL_FRAMES = 60;

using Readings = std::vector<std::pair<std::string, std::string>>;

// What a checkpoint compares: the readings a player would notice (screen, level, coins, tickets, goals,
// the ball), then a digest of the stored record and one of every object's place in the loaded scenes.
Readings ProbeState(const AutomationContext& automation);

// The SHA-256 (hex) of the game data: every .json file under `assets` outside sdk/ (the service toolkit's,
// which does not change play), each with its relative path, in path order. Empty with `error` naming the
// file that cannot be read.
std::string GameDataChecksum(const std::filesystem::path& assets, std::string& error);

}  // namespace Swishfall::App::Replay

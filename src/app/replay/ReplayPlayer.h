#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace Swishfall::App::Replay {

// Exit codes of a replay besides 0 (matched): the game went another way, or the file was refused before
// anything played (it cannot be read, is of a newer format, or was recorded on other game data).
inline constexpr int EXIT_DIVERGED = 3;
inline constexpr int EXIT_REFUSED = 4;

struct ReplayOptions {
    std::filesystem::path File;
    std::filesystem::path AssetsDirectory;
    // Where the service stand-ins write; empty: a fresh folder removed afterwards. The player's record is
    // never touched: the replay plays on a copy in memory of the record the session started from.
    std::optional<std::filesystem::path> DataDirectory;
    std::string Version;
    // In a window at the recorded pace (headless when there is no display), rather than headless at once.
    bool Window = false;
};

// Plays a recording, feeding its inputs at their frames, and compares each checkpoint and the end
// with what the game shows now. Prints "replay matched: N frames", or which frame diverged and what
// differed. Returns 0, EXIT_DIVERGED, EXIT_REFUSED, or 1 when the game cannot start.
int PlayReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Swishfall::App::Replay

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

namespace Swishfall::App {

inline constexpr int DEFAULT_HEADLESS_FRAMES = 600;
inline constexpr int DEFAULT_AUTOPLAY_LEVELS = 3;
inline constexpr int DEFAULT_WINDOW_WIDTH = 540;
inline constexpr int DEFAULT_WINDOW_HEIGHT = 960;
// Exit codes: 0 done, 1 a runtime failure (bad data, a failed check, a file that cannot be written),
// 2 a command line that does not parse; a replay ends 3 when it diverged and 4 when its file was refused.
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_USAGE = 2;

enum class KeysAction { Encrypt, Decrypt };

// `swishfall keys encrypt|decrypt --in FILE --out FILE`: the SDK key list tool.
struct KeysCommand {
    KeysAction Action = KeysAction::Encrypt;
    std::filesystem::path In;
    std::filesystem::path Out;
};

struct AppOptions {
    bool Headless = false;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::uint32_t> Seed;
    // Frames to run; without it a headless run stops after DEFAULT_HEADLESS_FRAMES and a window runs until
    // it is closed.
    std::optional<int> Frames;
    bool Verbose = false;
    // Validate the data files and exit 0 or 1.
    bool CheckAssets = false;
    std::optional<std::filesystem::path> AssetsDir;
    // Route the service toolkit's own log to the engine log.
    bool DebugLog = false;
    // Print the stored record as JSON and exit.
    bool PrintStore = false;
    // Run an automation script headless; exit 1 when a check fails.
    std::optional<std::filesystem::path> Script;
    // Run --frames headless frames (default 1) and save a picture.
    std::optional<std::filesystem::path> Screenshot;
    // Play levels with the automation driver's player policy and print a summary.
    bool Autoplay = false;
    int Levels = DEFAULT_AUTOPLAY_LEVELS;
    // The window: its size (--window WxH) and whether it fills the screen (--fullscreen).
    int WindowWidth = DEFAULT_WINDOW_WIDTH;
    int WindowHeight = DEFAULT_WINDOW_HEIGHT;
    // Whether --window was given, which then wins over the size the last run left.
    bool WindowSizeGiven = false;
    bool Fullscreen = false;
    // Marks the tutorial done in the record before the game starts, for sessions that begin on the ladder.
    bool SkipTutorial = false;
    // Marks the player's name asked, for sessions that begin at a menu with nothing over it.
    bool SkipNamePopup = false;
    // "zh" or "en", stored as the player's choice of language; empty keeps the stored one.
    std::string Language;
    // Where a headless run's wall clock starts (--clock YYYY-MM-DDTHH:MM:SS); else at the system's time.
    std::optional<Platform::DateTime> Clock;
    // Write the session's inputs and checkpoints of its state to this file (--record FILE).
    std::optional<std::filesystem::path> Record;
    // Play a recording headless instead of a session and compare it with what it recorded (--replay FILE).
    std::optional<std::filesystem::path> Replay;
    // Set for the `keys` subcommand, which runs instead of the game.
    std::optional<KeysCommand> Keys;
    std::string Version;
};

struct ParseResult {
    // Set when the program should stop at once with this code: 0 after help or the version, EXIT_USAGE
    // for a bad command line.
    std::optional<int> ExitCode;
    // For standard output (help, version).
    std::string Output;
    // For standard error: what is wrong with the command line, then where to read more.
    std::string Error;
    AppOptions Options;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::string& version);

}  // namespace Swishfall::App

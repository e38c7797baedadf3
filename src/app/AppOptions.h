#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Swishfall::App {

inline constexpr int DEFAULT_HEADLESS_FRAMES = 600;
inline constexpr int DEFAULT_AUTOPLAY_LEVELS = 3;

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
    std::string Version;
};

struct ParseResult {
    // Set when the program should stop at once (help, version or a bad command line) with this code.
    std::optional<int> ExitCode;
    std::string Output;
    AppOptions Options;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::string& version);

}  // namespace Swishfall::App

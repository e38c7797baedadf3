#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <sstream>

namespace Swishfall::App {

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::string& version) {
    ParseResult result;
    AppOptions& o = result.Options;

    CLI::App app{"Swishfall: a one-against-one basketball duel.", "swishfall"};
    app.set_version_flag("--version", "swishfall " + version);
    app.add_flag("--headless", o.Headless, "Run without a window: frames advance by exactly 1/60 s");
    std::string dataDir;
    // An empty value must not fall back silently to the player's real record.
    static const std::string EMPTY_DATA_DIR =
        "an empty folder name is not a folder; give one, or leave --data-dir out for the default record";
    const CLI::Validator nonEmptyFolder(
        [](std::string& value) { return value.empty() ? EMPTY_DATA_DIR : std::string(); }, "DIR");
    app.add_option("--data-dir", dataDir,
                   "Folder of the stored player record (default: $XDG_DATA_HOME/swishfall)")
        ->check(nonEmptyFolder);
    std::uint32_t seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the shared random generator");
    int frames = 0;
    auto* framesOption =
        app.add_option("--frames", frames, "Frames to run before exiting")->check(CLI::PositiveNumber);
    app.add_flag("--verbose", o.Verbose, "Show debug lines of the engine log");
    app.add_flag("--check-assets", o.CheckAssets, "Validate every data file, print one line and exit 0 or 1");
    app.add_flag("--debug-log", o.DebugLog, "Show the service toolkit's own log lines");
    app.add_flag("--print-store", o.PrintStore, "Print the stored player record as JSON and exit");
    std::string script;
    app.add_option("--script", script, "Run the automation commands in FILE headless (see README)");
    std::string screenshot;
    app.add_option("--screenshot", screenshot, "Save a PNG after --frames N headless frames and exit");
    app.add_flag("--autoplay", o.Autoplay,
                 "Play levels headless with the built-in player and print a summary");
    app.add_option("--levels", o.Levels, "Levels to autoplay")->check(CLI::PositiveNumber);
    std::string assetsDir;
    app.add_option("--assets", assetsDir, "Folder of the game's data files (default: the shipped assets)");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    std::ostringstream out;
    std::ostringstream err;
    try {
        // The parser would take the argument after "--data-dir=" for its value.
        for (const std::string& arg : args) {
            if (arg == "--data-dir=") {
                throw CLI::ValidationError("--data-dir", EMPTY_DATA_DIR);
            }
        }
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        result.ExitCode = app.exit(e, out, err);
        result.Output = out.str() + err.str();
        return result;
    }
    if (!dataDir.empty()) {
        o.DataDir = std::filesystem::path(dataDir);
    }
    o.Version = version;
    if (o.Autoplay) {
        o.Headless = true;
    }
    if (!script.empty()) {
        o.Script = std::filesystem::path(script);
        o.Headless = true;
    }
    if (!screenshot.empty()) {
        o.Screenshot = std::filesystem::path(screenshot);
        o.Headless = true;
    }
    if (!assetsDir.empty()) {
        o.AssetsDir = std::filesystem::path(assetsDir);
    }
    if (seedOption->count() > 0) {
        o.Seed = seed;
    }
    if (framesOption->count() > 0) {
        o.Frames = frames;
    }
    return result;
}

}  // namespace Swishfall::App

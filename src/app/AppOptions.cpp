/*
 * Turns the command line into a ParseResult: either filled-in AppOptions, or an exit code with the
 * text to print. Work goes in two stages. While CLI11 parses, validators judge each value by its
 * raw text and refuse bad ones with messages written here. Afterwards ParseCommandLine applies
 * what a single value cannot show: options that imply a headless run, options that need one, and
 * the difference between an absent option and one given a value like zero. Nothing is printed
 * here, as even help text is returned in the result.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <sstream>

#include "platform/render/Window.h"

namespace Swishfall::App {

namespace {

// Every variable the game reads (getenv in src/), and SDL's two that matter without a display.
constexpr const char* FOOTER = R"(Environment:
  SWISHFALL_ASSETS  folder of the data files when the game is not installed (--assets wins over it)
  SWISHFALL_FONT    font file to draw text with instead of the game's own
  XDG_DATA_HOME     the record is kept in $XDG_DATA_HOME/swishfall (else ~/.local/share/swishfall)
  SDL_VIDEODRIVER   SDL's video driver: "dummy" runs without a display
  SDL_AUDIODRIVER   SDL's audio driver: "dummy" runs without sound

Exit status: 0 done, 1 a failure (bad data, a failed check, a file that cannot be written),
2 a command line that does not parse; --replay: 3 the game went another way, 4 the file was refused.)";

// Plain decimal digits only: no sign, no spaces, nothing after the number.
std::optional<std::int64_t> ParseWhole(std::string_view text) {
    // The number must fill the whole text. "42" gives 42, while "42x" stops early, "" has no
    // digits and a number beyond 64 bits reports an error, so all three give nullopt.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars refuses a plus sign and leading spaces by itself but accepts a minus, so the
    // front character is tested separately; otherwise "-0" would pass as 0. The emptiness test
    // must come first, because front() on an empty view is undefined.
    if (text.empty() || text.front() == '-' || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// CLI11's own messages name neither the range nor what was typed ("Could not convert: --seed = -1").
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // message. The empty description at the end adds nothing to the help. With the limits used for
    // --seed, 4294967295 passes and 4294967296 is refused with the range and the typed text.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            const std::optional<std::int64_t> value = ParseWhole(text);
            if (!value || *value < min || *value > max) {
                return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                       ", got '" + text + "'";
            }
            return {};
        },
        "");
}

// "WIDTHxHEIGHT" within the sizes a window can have.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    // Splits at the first lower-case x only. "800x900" gives "800" and "900"; in "800x900x2" the
    // second part is "900x2", which ParseWhole refuses, and "x900" fails on its empty width.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> width = ParseWhole(text.substr(0, x));
    const std::optional<std::int64_t> height = ParseWhole(text.substr(x + 1));
    // Both optionals are tested before they are read, and the limits are compared as 64-bit
    // values, so a huge number is refused here instead of being cut down by the casts to int.
    if (!width || !height || *width < Platform::Window::MIN_WIDTH || *height < Platform::Window::MIN_HEIGHT ||
        *width > Platform::Window::MAX_SIDE || *height > Platform::Window::MAX_SIDE) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(*width), static_cast<int>(*height)};
}

// Uses the same parser that reads the size after parsing, so the check and the final reading
// cannot disagree. The parsed pair is dropped here; only success matters.
CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (!ParseWindowSize(text)) {
                const std::string max = std::to_string(Platform::Window::MAX_SIDE);
                return "expected WIDTHxHEIGHT from " + std::to_string(Platform::Window::MIN_WIDTH) + "x" +
                       std::to_string(Platform::Window::MIN_HEIGHT) + " to " + max + "x" + max + ", got '" +
                       text + "'";
            }
            return {};
        },
        "");
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::string& version) {
    ParseResult result;
    // Flags and options bound to o write straight into the result, so a usage error found after
    // parsing returns with o already partly filled. Options bound to local variables reach o only
    // in the steps after parsing.
    AppOptions& o = result.Options;

    CLI::App app{"Swishfall: a one-against-one basketball duel.", "swishfall"};
    app.footer(FOOTER);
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
        ->type_name("DIR")
        ->check(nonEmptyFolder);
    // Zero is a valid seed, so the value cannot tell whether one was given. The option pointer is
    // kept for its count() instead.
    std::uint32_t seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the shared random generator")
                           ->type_name("N")
                           ->check(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
    int frames = 0;
    auto* framesOption = app.add_option("--frames", frames, "Frames to run before exiting")
                             ->type_name("N")
                             ->check(WholeNumber(1, std::numeric_limits<int>::max()));
    app.add_flag("--verbose", o.Verbose, "Show debug lines of the engine log");
    app.add_flag("--check-assets", o.CheckAssets, "Validate every data file, print one line and exit 0 or 1");
    app.add_flag("--debug-log", o.DebugLog, "Show the service toolkit's own log lines");
    app.add_flag("--skip-tutorial", o.SkipTutorial,
                 "Mark the tutorial done in the record before starting (the ladder from the first launch)");
    app.add_flag("--skip-name-popup", o.SkipNamePopup,
                 "Mark the player's name asked in the record before starting (no name popup on the menu)");
    app.add_flag("--print-store", o.PrintStore, "Print the stored player record as JSON and exit");
    std::string script;
    app.add_option("--script", script, "Run the automation commands in FILE headless (see README)")
        ->type_name("FILE");
    std::string screenshot;
    app.add_option("--screenshot", screenshot, "Save a PNG to FILE after --frames N headless frames and exit")
        ->type_name("FILE");
    app.add_flag("--autoplay", o.Autoplay,
                 "Play levels headless with the built-in player and print a summary");
    // Bound directly to o.Levels, so without the option the default set in AppOptions stays.
    app.add_option("--levels", o.Levels, "Levels to autoplay")
        ->type_name("N")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()));
    std::string assetsDir;
    app.add_option("--assets", assetsDir, "Folder of the game's data files (default: the installed ones)")
        ->type_name("DIR");
    app.add_flag("--fullscreen", o.Fullscreen, "Fill the screen with the window");
    std::string window;
    app.add_option("--window", window,
                   "Size of the window in pixels (default " + std::to_string(DEFAULT_WINDOW_WIDTH) + "x" +
                       std::to_string(DEFAULT_WINDOW_HEIGHT) + ")")
        ->type_name("WxH")
        ->check(WindowSize());
    std::string clock;
    auto* clockOption =
        app.add_option(
               "--clock", clock,
               "Start a headless run's wall clock at this local time instead of the system's; it then "
               "moves with the frames only")
            ->type_name("YYYY-MM-DDTHH:MM:SS")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return Platform::DateTime::ParseIso(text)
                               ? std::string()
                               : "expected a local time YYYY-MM-DDTHH:MM:SS (years 1 to 9999), got '" + text +
                                     "'";
                },
                ""));
    app.add_option("--language", o.Language, "Language of the texts, stored as the player's choice: zh or en")
        ->type_name("zh|en")
        ->check(CLI::IsMember({"zh", "en"}));

    std::string record;
    auto* recordOption =
        app.add_option("--record", record,
                       "Record the session's inputs, with checkpoints of its state, into FILE for --replay")
            ->type_name("FILE");
    std::string replay;
    auto* replayOption = app.add_option("--replay", replay,
                                        "Play a recorded session (in the window at its pace, or --headless) "
                                        "and say whether it went the same way (exit 0, 3 or 4)")
                             ->type_name("FILE");
    // A recording says what the session started from; nothing on the command line may change that.
    for (const char* name :
         {"--seed", "--clock", "--frames", "--skip-tutorial", "--skip-name-popup", "--language", "--script",
          "--screenshot", "--autoplay", "--print-store", "--check-assets"}) {
        // get_option throws for a name not yet registered, so these exclusions must come after the
        // options they list. Exclusion works both ways, whichever option comes first. --headless
        // is left out of the list because a replay may run with or without a window.
        replayOption->excludes(app.get_option(name));
    }
    replayOption->excludes(recordOption);
    // These two print their result and exit, so there would be no session to record.
    recordOption->excludes(app.get_option("--print-store"));
    recordOption->excludes(app.get_option("--check-assets"));

    CLI::App* keys =
        app.add_subcommand("keys", "Produce or check the encrypted SDK key list (assets/sdk/sdk_keys.txt)");
    keys->footer("The key and IV are build settings; they are never logged or printed.");
    std::string keysIn;
    std::string keysOut;
    CLI::App* encrypt =
        keys->add_subcommand("encrypt", "Check a plaintext key list and write it encrypted (Base64 text)");
    CLI::App* decrypt = keys->add_subcommand(
        "decrypt", "Write the plaintext of an encrypted list, readable by its owner only");
    // Both actions fill the same two strings, so later code needs only to know which action ran.
    // The required options are demanded only when their action is on the command line.
    for (CLI::App* action : {encrypt, decrypt}) {
        action->add_option("--in", keysIn, "The list to read")->type_name("FILE")->required();
        action->add_option("--out", keysOut, "The file to write (replaced whole, never half-written)")
            ->type_name("FILE")
            ->required();
    }

    // Only fills in the result; the caller must return right after it. Errors under keys get their
    // own prefix and help hint: "swishfall keys: expected encrypt or decrypt", then "swishfall
    // keys --help".
    const auto usageError = [&](const std::string& message) {
        const bool inKeys = keys->count() > 0;
        result.ExitCode = EXIT_USAGE;
        result.Error = std::string(inKeys ? "swishfall keys: " : "swishfall: ") + message +
                       "\nRun 'swishfall " + (inKeys ? "keys " : "") + "--help' for more information.\n";
    };
    // CLI11's vector overload takes arguments from the back, so they must be handed over in
    // reverse. It does not skip a program name either, so args must hold the arguments alone.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // The parser would take the argument after "--data-dir=" for its value.
        for (const std::string& arg : args) {
            // ValidationError is a ParseError, so the handler below turns this into an ordinary
            // usage error.
            if (arg == "--data-dir=") {
                throw CLI::ValidationError("--data-dir", EMPTY_DATA_DIR);
            }
        }
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version, with the Success code, so the code and not
        // the exception itself marks a failure.
        if (e.get_exit_code() != static_cast<int>(CLI::ExitCodes::Success)) {
            usageError(e.what());
            return result;
        }
        // Help or the version: to standard output, and a clean exit.
        std::ostringstream out;
        std::ostringstream err;
        result.ExitCode = app.exit(e, out, err);
        result.Output = out.str() + err.str();
        return result;
    }
    if (keys->count() > 0) {
        // CLI11 accepts a bare "keys" because no subcommand is marked as required, so the missing
        // action is caught here.
        if (encrypt->count() == 0 && decrypt->count() == 0) {
            usageError("expected encrypt or decrypt");
            return result;
        }
        o.Keys =
            KeysCommand{encrypt->count() > 0 ? KeysAction::Encrypt : KeysAction::Decrypt, keysIn, keysOut};
    }
    if (!dataDir.empty()) {
        o.DataDir = std::filesystem::path(dataDir);
    }
    o.Version = version;
    // The modes that imply a headless run must set it before the --clock test below, or "--script
    // FILE --clock TIME" would be refused for lacking --headless.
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
    if (clockOption->count() > 0) {
        // The window always reads the system's clock.
        if (!o.Headless) {
            usageError(
                "--clock sets the clock of a headless run (--headless, --script, --screenshot, --autoplay)");
            return result;
        }
        // The validator has already parsed this same text successfully, so a time is present here.
        o.Clock = Platform::DateTime::ParseIso(clock);
    }
    // An empty name would look like an absent option in the steps below, and the game would run
    // without recording or replaying. The counts tell the two apart.
    if ((recordOption->count() > 0 && record.empty()) || (replayOption->count() > 0 && replay.empty())) {
        // With an empty --replay the record string is empty too, so the count decides which option
        // to name. The two exclude each other, so at most one was given.
        usageError(std::string(record.empty() && recordOption->count() > 0 ? "--record" : "--replay") +
                   ": an empty file name is not a file; give one");
        return result;
    }
    if (!record.empty()) {
        o.Record = std::filesystem::path(record);
    }
    if (!replay.empty()) {
        o.Replay = std::filesystem::path(replay);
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
    // Without --window the text is empty and does not parse, so the default size stays.
    // WindowSizeGiven is set even when the typed size equals the default, which the numbers alone
    // could not show.
    if (const auto size = ParseWindowSize(window)) {
        o.WindowWidth = size->first;
        o.WindowHeight = size->second;
        o.WindowSizeGiven = true;
    }
    return result;
}

}  // namespace Swishfall::App

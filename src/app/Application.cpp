/*
 * Turns the parsed command line into one run of the program and its exit code. RunApplication is a
 * chain of early returns: the key tool, the asset check, a replay and the printed record end
 * before a GameHost is started here, while scripts, screenshots, autoplay, plain headless runs and
 * the window share one host and its session. Once that host is up, a run leaves through the `done`
 * lambda, which closes the recording and then looks for unstored changes; either can turn a 0 into
 * a failure. The order of the checks is also the precedence when several options are given
 * together.
 */
#include "app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/AssetsCheck.h"
#include "app/GameHost.h"
#include "app/GameSession.h"
#include "app/WindowLoop.h"
#include "app/WindowSettingsFile.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/StateDump.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InstallLayout.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Window.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/TestAdPresenter.h"
#include "toolkit/runtime/core/KeysCommand.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "ui/screens/icons/AppIcon.h"

namespace Swishfall::App {

namespace {

// The window's icon: the desktop scales it for the title bar and the task switcher.
constexpr int WINDOW_ICON_SIZE = 128;

int RunKeys(const KeysCommand& keys) {
    namespace Runtime = Tarvo::TarvoToolKit::Runtime;
    const bool encrypt = keys.Action == KeysAction::Encrypt;
    std::string report;
    std::string error;
    const bool ok = encrypt ? Runtime::EncryptKeyListFile(keys.In, keys.Out, report, error)
                            : Runtime::DecryptKeyListFile(keys.In, keys.Out, report, error);
    if (!ok) {
        std::cerr << "swishfall keys " << (encrypt ? "encrypt" : "decrypt") << ": " << error << "\n";
        return EXIT_FAILED;
    }
    std::cout << report << "\n";
    return 0;
}

void RunHeadless(Platform::Engine& engine, int frames) {
    engine.RunFrames(frames);
    std::cout << "Ran " << frames << " frames headless (" << engine.GetTime().UnscaledElapsed << " s)\n";
}

// A null recorder leaves OnPress unset. The press hook has to be in the options before RunAutoplay
// receives them, and a run that timed out still prints its summary before it returns 1.
int RunAutoplayed(Platform::Engine& engine, GameSession& session, int levels,
                  Replay::ReplayRecorder* recorder = nullptr) {
    AutoplayOptions autoplay;
    autoplay.Levels = levels;
    if (recorder != nullptr) {
        autoplay.OnPress = recorder->PressHook();
    }
    const AutoplayResult result = RunAutoplay(engine, session, autoplay);
    std::cout << DescribeAutoplay(result);
    return result.TimedOut ? 1 : 0;
}

// A run that could not store every change to the record says so at its end and fails.
int WithUnstoredChanges(const GameHost& host, int code) {
    const std::string summary = host.UnstoredChangesSummary();
    if (summary.empty()) {
        return code;
    }
    std::cerr << "swishfall: " << summary << "\n";
    // A code that already tells of a failure is kept: 0 becomes 1, but 3 would stay 3.
    return code == 0 ? 1 : code;
}

// A recorded session is written once it ends, whatever its code; a recording that cannot be written fails it.
int FinishRecording(Replay::ReplayRecorder* recorder, int code) {
    std::string error;
    // Without a recorder the test stops at the null check and the code passes through unchanged.
    if (recorder != nullptr && !recorder->Finish(error)) {
        std::cerr << "swishfall: " << error << "\n";
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace

int RunApplication(const AppOptions& options) {
    if (options.Keys) {
        return RunKeys(*options.Keys);
    }
    Platform::Log::SetConsoleLevel(options.Verbose ? Platform::LogLevel::Debug : Platform::LogLevel::Info);
    // Presence is tested, not the value, so a seed of 0 counts as given. The seed is kept because
    // a recorder needs the same one when it starts the host.
    const std::uint32_t seed = options.Seed ? *options.Seed : std::random_device{}();
    Platform::Random::InitState(seed);
    const std::filesystem::path assetsDir =
        options.AssetsDir ? *options.AssetsDir : Meta::DefaultAssetsDirectory();
    std::error_code missing;
    // The error_code overload reports a failed lookup as "not a directory" instead of throwing. A
    // directory named with --assets skips this test.
    if (!options.AssetsDir && !std::filesystem::is_directory(assetsDir, missing)) {
        // Neither installed nor next to the source tree it was built from: say where it looked.
        const char* environment = std::getenv("SWISHFALL_ASSETS");
        // A variable that is set but empty counts as unset when the message says where the second
        // path came from.
        const bool fromEnvironment = environment != nullptr && *environment != '\0';
        const std::filesystem::path installed =
            (Platform::ExecutableDirectory() / Platform::InstalledDataSubdirectory()).lexically_normal();
        std::cerr << "swishfall: the data files were not found in " << installed.string()
                  << " (the installed game's) nor in " << assetsDir.string()
                  << (fromEnvironment ? " ($SWISHFALL_ASSETS)" : " (the source tree it was built from)")
                  << "; install the game, set SWISHFALL_ASSETS or pass --assets DIR\n";
        return EXIT_FAILED;
    }
    if (options.CheckAssets) {
        return CheckAllAssets(assetsDir, std::cout);
    }
    if (options.DebugLog) {
        Tarvo::TarvoToolKit::Runtime::EnableToolkitDebugLog();
    }
    if (options.Replay) {
        // DataDir is handed over still optional, so the default directory worked out below is not
        // filled in for a replay.
        return Replay::PlayReplay(
            {*options.Replay, assetsDir, options.DataDir, options.Version, !options.Headless}, std::cout,
            std::cerr);
    }

    const std::filesystem::path dataDir =
        options.DataDir ? *options.DataDir : Platform::DefaultDataDirectory();
    std::string error;
    if (options.PrintStore) {
        // Opens the record alone, with no session started, so both ends of this branch return
        // directly and not through `done`.
        auto store = GameHost::OpenRecord(dataDir, error);
        if (!store) {
            std::cerr << "swishfall: " << error << "\n";
            return 1;
        }
        PrintStore(*store, std::cout);
        return 0;
    }

    // The values are matched by position, so their order has to follow that of GameHostOptions.
    GameHostOptions hostOptions{
        assetsDir,        dataDir,      options.Headless, options.Version, options.SkipTutorial,
        options.Language, options.Clock};
    hostOptions.SkipNamePopup = options.SkipNamePopup;
    // Declared before the host, which calls it until the host is gone.
    std::unique_ptr<Replay::ReplayRecorder> recorder;
    if (options.Record) {
        // Opened ahead of the host, so a recording that cannot be opened ends the run before a
        // session starts.
        recorder = Replay::ReplayRecorder::Open(*options.Record, error);
        if (!recorder) {
            std::cerr << "swishfall: " << error << "\n";
            return 1;
        }
        // Whole seconds, so that the file's start date is the session's to the tick.
        const Platform::DateTime now = Platform::SystemWallClock().Now();
        // The remainder drops the part of a second: 12:00:05.73 becomes 12:00:05. A --clock value
        // is used as given.
        hostOptions.ClockStart = options.Clock.value_or(
            Platform::DateTime{now.Ticks - now.Ticks % Platform::TimeSpan::FromSeconds(1).Ticks});
        hostOptions.FrameClock = true;
    }
    std::unique_ptr<GameHost> host =
        recorder ? recorder->StartHost(hostOptions, seed, error) : GameHost::Start(hostOptions, error);
    // Returns directly, since `done` dereferences the host.
    if (!host) {
        std::cerr << "swishfall: " << error << "\n";
        return 1;
    }
    Platform::Engine& engine = host->Engine();
    GameSession& session = host->Session();
    const AutomationContext& automation = recorder ? recorder->Automation() : host->Automation();
    // FinishRecording is the argument, so it runs first and its code feeds the check for unstored
    // changes. With both failing, both messages appear and the code is 1.
    const auto done = [&](int code) {
        return WithUnstoredChanges(*host, FinishRecording(recorder.get(), code));
    };

    // Scripts and screenshots see and touch the same advert card as a player in the window.
    if (options.Script || options.Screenshot) {
        host->Services().Ads().SetPresenter(std::make_shared<Platform::UI::TestAdPresenter>());
        if (recorder) {
            recorder->SetAdCard(true);
        }
    }
    if (options.Script) {
        return done(RunScriptFile(automation, *options.Script, std::cout, std::cerr));
    }
    if (options.Screenshot) {
        return done(TakeScreenshot(automation, options.Frames.value_or(1), *options.Screenshot, std::cerr));
    }
    // Needs no --headless: autoplay returns before a window is opened.
    if (options.Autoplay) {
        return done(RunAutoplayed(engine, session, options.Levels, recorder.get()));
    }
    if (options.Headless) {
        RunHeadless(engine, options.Frames.value_or(DEFAULT_HEADLESS_FRAMES));
        return done(0);
    }
    // The last run's window, unless the command line says otherwise.
    const std::filesystem::path settingsFile = dataDir / WINDOW_SETTINGS_FILE;
    std::string problem;
    Platform::WindowSettings settings =
        ReadWindowSettings(settingsFile, problem)
            .value_or(Platform::WindowSettings{options.WindowWidth, options.WindowHeight, false, {}, {}});
    if (!problem.empty()) {
        Platform::Log::Warning(problem + "; the window opens at its default size");
    }
    // A flag decides, not a comparison with the defaults: with 800x1200 stored, an explicit
    // --window 540x960 must still give 540x960.
    if (options.WindowSizeGiven) {
        settings.Width = options.WindowWidth;
        settings.Height = options.WindowHeight;
    }
    // The command line can turn full screen on but not off; a stored true stays.
    settings.Fullscreen = settings.Fullscreen || options.Fullscreen;
    Platform::Window window;
    if (!window.Open("Swishfall", settings, error)) {
        std::cout << "No display available (" << error << "); playing " << options.Levels
                  << " autoplayed levels headless instead.\n";
        // The host was started for a window. A recorded one already has FrameClock set from above,
        // so it just needs marking as headless; an unrecorded one is switched to the frame clock
        // here, before autoplay begins.
        if (recorder) {
            recorder->SetHeadless(true);
        } else {
            host->UseFrameClock(Platform::SystemWallClock().Now());
        }
        return done(RunAutoplayed(engine, session, options.Levels, recorder.get()));
    }
    window.SetIcon(UI::Views::AppIcon::Paint(WINDOW_ICON_SIZE));
    host->Frontend().AttachWindow(window);
    host->OpenAudioDevice();
    host->Services().Ads().SetPresenter(std::make_shared<Platform::UI::TestAdPresenter>());
    // Frames stays optional here, so that without --frames the loop has no frame limit.
    WindowLoopOptions loop{options.Frames, settingsFile, {}};
    if (recorder) {
        recorder->SetAdCard(true);
        // Both captures are references; they hold because the recorder and the window outlive the
        // loop, which runs inside this function.
        loop.OnFrame = [&recorder = *recorder, &window](double) {
            recorder.NoteFocus(window.InForeground());
        };
    }
    RunWindowLoop(*host, window, loop);
    host->CloseAudioDevice();
    // The window is declared after the host and so destroyed before it; detaching first keeps the
    // frontend from being left attached to a window that is gone.
    host->Frontend().DetachWindow();
    return done(0);
}

}  // namespace Swishfall::App

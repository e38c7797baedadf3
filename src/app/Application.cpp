#include "app/Application.h"

#include <iostream>
#include <random>

#include "app/AssetsCheck.h"
#include "app/GameHost.h"
#include "app/GameSession.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/StateDump.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SqliteKeyValueStore.h"
#include "platform/render/Window.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/TestAdPresenter.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"

namespace Swishfall::App {

namespace {

constexpr int WINDOW_WIDTH = 540;
constexpr int WINDOW_HEIGHT = 960;
const char* const RECORD_FILE = "record.sqlite";

void RunHeadless(Platform::Engine& engine, int frames) {
    engine.RunFrames(frames);
    std::cout << "Ran " << frames << " frames headless (" << engine.GetTime().UnscaledElapsed << " s)\n";
}

int RunAutoplayed(Platform::Engine& engine, GameSession& session, int levels) {
    const AutoplayResult result = RunAutoplay(engine, session, levels);
    std::cout << DescribeAutoplay(result);
    return result.TimedOut ? 1 : 0;
}

void RunWindow(Platform::Engine& engine, Platform::Window& window, std::optional<int> frames) {
    double last = window.Seconds();
    for (int frame = 0; !frames || frame < *frames; ++frame) {
        if (!window.PumpEvents()) {
            break;
        }
        const double now = window.Seconds();
        engine.RunFrame(now - last);
        last = now;
        window.Present();
        const int target = engine.GetTime().TargetFrameRate;
        if (target > 0) {
            window.SleepSeconds(1.0 / target - (window.Seconds() - now));
        }
    }
}

// A run that could not store every change to the record says so at its end and fails.
int WithUnstoredChanges(const GameHost& host, int code) {
    const std::string summary = host.UnstoredChangesSummary();
    if (summary.empty()) {
        return code;
    }
    std::cerr << "swishfall: " << summary << "\n";
    return code == 0 ? 1 : code;
}

}  // namespace

int RunApplication(const AppOptions& options) {
    Platform::Log::SetConsoleLevel(options.Verbose ? Platform::LogLevel::Debug : Platform::LogLevel::Info);
    Platform::Random::InitState(options.Seed ? *options.Seed : std::random_device{}());
    const std::filesystem::path assetsDir =
        options.AssetsDir ? *options.AssetsDir : Meta::DefaultAssetsDirectory();
    if (options.CheckAssets) {
        return CheckAllAssets(assetsDir, std::cout);
    }
    if (options.DebugLog) {
        Tarvo::TarvoToolKit::Runtime::EnableToolkitDebugLog();
    }

    const std::filesystem::path dataDir =
        options.DataDir ? *options.DataDir : Platform::DefaultDataDirectory();
    std::string error;
    if (options.PrintStore) {
        auto store = Platform::SqliteKeyValueStore::Open(dataDir / RECORD_FILE, error);
        if (!store) {
            std::cerr << "swishfall: " << error << "\n";
            return 1;
        }
        PrintStore(*store, std::cout);
        return 0;
    }

    std::unique_ptr<GameHost> host =
        GameHost::Start({assetsDir, dataDir, options.Headless, options.Version}, error);
    if (!host) {
        std::cerr << "swishfall: " << error << "\n";
        return 1;
    }
    Platform::Engine& engine = host->Engine();
    GameSession& session = host->Session();
    const AutomationContext& automation = host->Automation();

    // Scripts and screenshots see and touch the same advert card as a player in the window.
    if (options.Script || options.Screenshot) {
        host->Services().Ads().SetPresenter(std::make_shared<Platform::UI::TestAdPresenter>());
    }
    if (options.Script) {
        return WithUnstoredChanges(*host, RunScriptFile(automation, *options.Script, std::cout, std::cerr));
    }
    if (options.Screenshot) {
        return WithUnstoredChanges(
            *host, TakeScreenshot(automation, options.Frames.value_or(1), *options.Screenshot, std::cerr));
    }
    if (options.Autoplay) {
        return WithUnstoredChanges(*host, RunAutoplayed(engine, session, options.Levels));
    }
    if (options.Headless) {
        RunHeadless(engine, options.Frames.value_or(DEFAULT_HEADLESS_FRAMES));
        return WithUnstoredChanges(*host, 0);
    }
    Platform::Window window;
    if (!window.Open("Swishfall", WINDOW_WIDTH, WINDOW_HEIGHT, error)) {
        std::cout << "No display available (" << error << "); playing " << options.Levels
                  << " autoplayed levels headless instead.\n";
        return WithUnstoredChanges(*host, RunAutoplayed(engine, session, options.Levels));
    }
    host->Frontend().AttachWindow(window);
    host->Services().Ads().SetPresenter(std::make_shared<Platform::UI::TestAdPresenter>());
    RunWindow(engine, window, options.Frames);
    host->Frontend().DetachWindow();
    return WithUnstoredChanges(*host, 0);
}

}  // namespace Swishfall::App

#include "app/Application.h"

#include <iostream>
#include <random>

#include "app/AssetsCheck.h"
#include "app/GameSession.h"
#include "app/automation/AutomationContext.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/StateDump.h"
#include "core/flow/states/GameState.h"
#include "core/match/audio/SoundList.h"
#include "core/match/game/LevelContext.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/StorageHelper.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SqliteKeyValueStore.h"
#include "platform/render/Window.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/TestAdPresenter.h"
#include "toolkit/SDK.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitSession.h"
#include "ui/screens/consent/UserConsentScreen.h"

namespace Swishfall::App {

namespace {

constexpr int WINDOW_WIDTH = 540;
constexpr int WINDOW_HEIGHT = 960;
constexpr int BOOT_SCENE_INDEX = 0;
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
    auto store = Platform::SqliteKeyValueStore::Open(dataDir / RECORD_FILE, error);
    if (!store) {
        std::cerr << "swishfall: " << error << "\n";
        return 1;
    }
    if (options.PrintStore) {
        PrintStore(*store, std::cout);
        return 0;
    }

    // Bad data stops the start with one message naming the file and field, before anything is played.
    Meta::AssetLoadResult assets = Meta::TryLoadAssetCatalog(assetsDir, *store, Platform::Random::Shared());
    if (!assets.Catalog) {
        std::cerr << "swishfall: " << assets.Error << "\n";
        return 1;
    }
    std::optional<AudioSystem::SoundList> sounds;
    try {
        sounds.emplace(AudioSystem::SoundList::Read(Platform::LoadDataFile(assetsDir / "sound_list.json")));
    } catch (const Platform::DataError& e) {
        std::cerr << "swishfall: " << e.what() << "\n";
        return 1;
    }

    // Screens still hold the player and haptics while the engine tears down, so these come first.
    std::unique_ptr<Platform::IAudioOutput> audio = Platform::AudioOutput::Open(options.Headless);
    Platform::Haptics haptics(!options.Headless);

    Platform::Engine engine;
    // What the player sees and touches comes before the service stand-ins, whose screens draw on it.
    Platform::UI::Frontend frontend(engine);
    // The service stand-ins and the toolkit's environment live inside the engine's lifetime.
    Platform::Sdk::SdkServicesOptions sdkOptions;
    sdkOptions.DataDirectory = dataDir;
    Platform::Sdk::SdkServices services(engine, sdkOptions);
    Platform::UI::BannerPresenter banner(services.Ads());
    UI::Screens::UserConsentScreen::Register(engine.Prefabs());
    Tarvo::TarvoToolKit::Runtime::ToolkitSession toolkit(
        {store.get(), &services, assetsDir, options.Version});
    Swishfall::Services::SDK sdk;

    // The start-up scene; the game's entry point runs from it.
    engine.Scenes().Register(BOOT_SCENE_INDEX, "Boot", [](Platform::Scene&) {});
    engine.Scenes().LoadScene(BOOT_SCENE_INDEX);

    GameSessionDeps deps;
    deps.Engine = &engine;
    deps.Storage = &assets.Catalog->Storage();
    deps.GameConfig = &assets.Catalog->GameConfig();
    deps.SkinsConfig = &assets.Catalog->SkinsConfig();
    deps.MissionsList = &assets.Catalog->MissionsList();
    deps.SoundList = &*sounds;
    deps.Sdk = &sdk;
    deps.EventSystem = &frontend.Events();
    deps.Audio = audio.get();
    deps.Haptics = &haptics;
    deps.AssetsDirectory = assetsDir;
    std::unique_ptr<GameSession> session;
    try {
        session = StartGame(deps);
    } catch (const Platform::DataError& e) {
        std::cerr << "swishfall: " << e.what() << "\n";
        return 1;
    }

    Services::Storage& storage = assets.Catalog->Storage();
    AutomationContext automation;
    automation.Engine = &engine;
    automation.Store = store.get();
    automation.CurrentState = [&]() -> std::optional<std::string> {
        if (session->Game().IsSceneReady()) {
            return std::string("GameState");
        }
        return std::nullopt;
    };
    automation.LevelNumber = [&] {
        return std::optional<int>(session->Root().StorageHelper().GetLevelNumber());
    };
    automation.Coins = [&] { return std::optional<int>(storage.CoinsAmount.Value()); };
    automation.Tickets = [&] { return std::optional<int>(storage.TicketsAmount.Value()); };
    automation.Goals = [&]() -> std::optional<GoalCounts> {
        const Core::Game::LevelContext* level = session->Game().LevelContext();
        if (level == nullptr) {
            return std::nullopt;
        }
        return GoalCounts{level->PlayerInfo.Balls->Value(), level->BotInfo.Balls->Value()};
    };

    if (options.Script) {
        return RunScriptFile(automation, *options.Script, std::cout, std::cerr);
    }
    if (options.Screenshot) {
        return TakeScreenshot(automation, options.Frames.value_or(1), *options.Screenshot, std::cerr);
    }
    if (options.Autoplay) {
        return RunAutoplayed(engine, *session, options.Levels);
    }
    if (options.Headless) {
        RunHeadless(engine, options.Frames.value_or(DEFAULT_HEADLESS_FRAMES));
        return 0;
    }
    Platform::Window window;
    if (!window.Open("Swishfall", WINDOW_WIDTH, WINDOW_HEIGHT, error)) {
        std::cout << "No display available (" << error << "); playing " << options.Levels
                  << " autoplayed levels headless instead.\n";
        return RunAutoplayed(engine, *session, options.Levels);
    }
    frontend.AttachWindow(window);
    services.Ads().SetPresenter(std::make_shared<Platform::UI::TestAdPresenter>());
    RunWindow(engine, window, options.Frames);
    frontend.DetachWindow();
    return 0;
}

}  // namespace Swishfall::App

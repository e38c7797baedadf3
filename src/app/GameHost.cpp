#include "app/GameHost.h"

#include "core/flow/states/GameState.h"
#include "core/match/audio/SoundList.h"
#include "core/match/game/LevelContext.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SqliteKeyValueStore.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Frontend.h"
#include "toolkit/SDK.h"
#include "toolkit/runtime/core/ToolkitSession.h"
#include "ui/screens/consent/UserConsentScreen.h"

namespace Swishfall::App {

namespace {
constexpr int BOOT_SCENE_INDEX = 0;
const char* const RECORD_FILE = "record.sqlite";
const char* const SOUND_LIST_FILE = "sound_list.json";
}  // namespace

GameHost::~GameHost() = default;

std::unique_ptr<GameHost> GameHost::Start(const GameHostOptions& options, std::string& error) {
    std::unique_ptr<GameHost> host(new GameHost());
    host->_store = Platform::SqliteKeyValueStore::Open(options.DataDirectory / RECORD_FILE, error);
    if (!host->_store) {
        return nullptr;
    }
    // Bad data stops the start with one message naming the file and field, before anything is played.
    Meta::AssetLoadResult assets =
        Meta::TryLoadAssetCatalog(options.AssetsDirectory, *host->_store, Platform::Random::Shared());
    if (!assets.Catalog) {
        error = assets.Error;
        return nullptr;
    }
    host->_catalog = std::move(assets.Catalog);
    try {
        host->_sounds = std::make_unique<AudioSystem::SoundList>(
            AudioSystem::SoundList::Read(Platform::LoadDataFile(options.AssetsDirectory / SOUND_LIST_FILE)));
    } catch (const Platform::DataError& e) {
        error = e.what();
        return nullptr;
    }

    host->_audio = Platform::AudioOutput::Open(options.Headless);
    host->_haptics = std::make_unique<Platform::Haptics>(!options.Headless);
    host->_engine = std::make_unique<Platform::Engine>();
    Platform::Engine& engine = *host->_engine;
    host->_frontend = std::make_unique<Platform::UI::Frontend>(engine);

    Platform::Sdk::SdkServicesOptions sdkOptions;
    sdkOptions.DataDirectory = options.DataDirectory;
    host->_services = std::make_unique<Platform::Sdk::SdkServices>(engine, sdkOptions);
    host->_banner = std::make_unique<Platform::UI::BannerPresenter>(host->_services->Ads());
    UI::Screens::UserConsentScreen::Register(engine.Prefabs());
    host->_toolkit = std::make_unique<Tarvo::TarvoToolKit::Runtime::ToolkitSession>(
        Tarvo::TarvoToolKit::Runtime::ToolkitEnvironment{host->_store.get(), host->_services.get(),
                                                         options.AssetsDirectory, options.Version});
    host->_sdk = std::make_unique<Services::SDK>();

    // The start-up scene; the game's entry point runs from it.
    engine.Scenes().Register(BOOT_SCENE_INDEX, "Boot", [](Platform::Scene&) {});
    engine.Scenes().LoadScene(BOOT_SCENE_INDEX);

    GameSessionDeps deps;
    deps.Engine = &engine;
    deps.Storage = &host->_catalog->Storage();
    deps.GameConfig = &host->_catalog->GameConfig();
    deps.SkinsConfig = &host->_catalog->SkinsConfig();
    deps.MissionsList = &host->_catalog->MissionsList();
    deps.SoundList = host->_sounds.get();
    deps.Sdk = host->_sdk.get();
    deps.EventSystem = &host->_frontend->Events();
    deps.Audio = host->_audio.get();
    deps.Haptics = host->_haptics.get();
    deps.AssetsDirectory = options.AssetsDirectory;
    try {
        host->_session = StartGame(deps);
    } catch (const Platform::DataError& e) {
        error = e.what();
        return nullptr;
    }
    host->FillAutomation();
    return host;
}

void GameHost::FillAutomation() {
    GameSession& session = *_session;
    Services::Storage& storage = _catalog->Storage();
    _automation.Engine = _engine.get();
    _automation.Store = _store.get();
    _automation.CurrentState = [&session]() -> std::optional<std::string> {
        if (session.Game().IsSceneReady()) {
            return std::string("GameState");
        }
        return std::nullopt;
    };
    _automation.LevelNumber = [&session] {
        return std::optional<int>(session.Root().StorageHelper().GetLevelNumber());
    };
    _automation.Coins = [&storage] { return std::optional<int>(storage.CoinsAmount.Value()); };
    _automation.Tickets = [&storage] { return std::optional<int>(storage.TicketsAmount.Value()); };
    _automation.Goals = [&session]() -> std::optional<GoalCounts> {
        const Core::Game::LevelContext* level = session.Game().LevelContext();
        if (level == nullptr) {
            return std::nullopt;
        }
        return GoalCounts{level->PlayerInfo.Balls->Value(), level->BotInfo.Balls->Value()};
    };
}

}  // namespace Swishfall::App

/*
 * Builds a running game from its options and a player record, connects its services, and exposes
 * its state to an automation driver. Start works in a fixed order: record, game data, language,
 * audio, engine and clock, services, session, then desktop controls and automation, because later
 * steps take pointers and references into earlier ones. When a step reports bad input, `error` is
 * set and the partly built host is destroyed. The automation's closures read the live session,
 * storage and controls at each call, so they must not be used after the host is gone.
 */
#include "app/GameHost.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/AssetsCheck.h"
#include "app/BonusLevelAim.h"
#include "app/WornSkinValues.h"
#include "core/flow/states/BonusLevelState.h"
#include "core/flow/states/GameState.h"
#include "core/flow/states/SkinsShopState.h"
#include "core/flow/states/TournamentState.h"
#include "core/flow/states/TutorialState.h"
#include "core/match/Pause.h"
#include "core/match/audio/SoundList.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Player.h"
#include "core/match/bonus/BonusLevelPlayer.h"
#include "core/match/game/LevelContext.h"
#include "core/match/game/PlayerController.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/tutorial/HintPanel.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/text/LanguageSetting.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/DeferredAudioOutput.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameWallClock.h"
#include "platform/engine/JsonWriter.h"
#include "platform/engine/Random.h"
#include "platform/engine/SqliteKeyValueStore.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/NoticePresenter.h"
#include "platform/ui/UIEventSystem.h"
#include "toolkit/SDK.h"
#include "toolkit/runtime/core/ToolkitSession.h"
#include "ui/screens/consent/UserConsentScreen.h"
#include "ui/screens/menu/MenuScreenView.h"

namespace Swishfall::App {

namespace {
constexpr int BOOT_SCENE_INDEX = 0;

// The topmost screen or popup the player sees.
const char* VisibleScreen(const GameStates::GameState& game, const GameStates::TournamentState& tournament) {
    // The first match wins, so the order of the tests is the order of the layers: with the menu
    // and the name popup both present the answer is "name_popup". A new popup needs its test above
    // the screens it covers, or the screen below is reported, and the menu and aiming checks in
    // StartDesktopControls go by that answer too.
    if (tournament.IsEntered()) {
        if (tournament.PrizeScreen() != nullptr) {
            return "tournament_win";
        }
        if (tournament.Popup() != nullptr) {
            return "tournament";
        }
    }
    if (game.MissionsScreen() != nullptr) {
        return "missions";
    }
    if (game.PlayerInfoScreen() != nullptr) {
        return "profile";
    }
    if (game.NamePopup() != nullptr) {
        return "name_popup";
    }
    if (game.TournamentUnlockPopup() != nullptr) {
        return "tournament_unlocked";
    }
    if (game.MissionsUnlockedPopup() != nullptr) {
        return "missions_unlocked";
    }
    if (game.TicketsPopup() != nullptr) {
        return "tickets_gift";
    }
    if (game.BonusLevelPopup() != nullptr) {
        return "bonus_offer";
    }
    if (game.OfferPopup() != nullptr) {
        return "offer";
    }
    if (game.ScorePopup() != nullptr) {
        return "score_popup";
    }
    if (game.WinScreen() != nullptr) {
        return "win";
    }
    if (game.LoseScreen() != nullptr) {
        return "lose";
    }
    if (game.MenuScreen() != nullptr) {
        return "menu";
    }
    if (game.InGameScreen() != nullptr) {
        return "ingame";
    }
    return "none";
}

// Existing progress is found by this name; another one would open a different file.
const char* const RECORD_FILE = "record.sqlite";
}  // namespace

GameHost::~GameHost() {
    // The notice and the engine go before the store, which may still be written while they tear down.
    if (_recordFile != nullptr) {
        // Drops the listener set by WatchRecord, which captures this host and uses its engine and
        // notice.
        _recordFile->SetFailureListener({});
    }
}

std::unique_ptr<Platform::IKeyValueStore> GameHost::OpenRecord(const std::filesystem::path& dataDirectory,
                                                               std::string& error) {
    // An empty folder would put the record in whatever the working directory happens to be.
    if (dataDirectory.empty()) {
        error = "No folder for the player record was given";
        return nullptr;
    }
    return Platform::SqliteKeyValueStore::Open(dataDirectory / RECORD_FILE, error);
}

// Opens the record file in the data folder and leaves the rest to the other overload, which
// accepts any key-value store.
std::unique_ptr<GameHost> GameHost::Start(const GameHostOptions& options, std::string& error) {
    std::unique_ptr<Platform::IKeyValueStore> record = OpenRecord(options.DataDirectory, error);
    if (!record) {
        return nullptr;
    }
    return Start(options, GameHostParts{std::move(record), nullptr}, error);
}

std::shared_ptr<const AudioSystem::SoundList> GameHost::ReadSoundList(
    const std::filesystem::path& assetsDirectory, std::string& error) {
    try {
        // App:: selects the free function. Without it the name would resolve to this member, which
        // would call itself.
        return App::ReadSoundList(assetsDirectory);
    } catch (const Platform::DataError& e) {
        // Only data errors become a null result with a message; other exceptions pass through to
        // the caller.
        error = e.what();
        return nullptr;
    }
}

std::unique_ptr<GameHost> GameHost::Start(const GameHostOptions& options, GameHostParts parts,
                                          std::string& error) {
    if (!parts.Record) {
        error = "no record to play on";
        return nullptr;
    }
    // Needed even when the record handed in lives elsewhere, because the services and the
    // screenshots use this folder too.
    if (options.DataDirectory.empty()) {
        error = "No folder for the service stand-ins' files was given";
        return nullptr;
    }
    std::unique_ptr<GameHost> host(new GameHost());
    host->_store = std::move(parts.Record);
    // Null for any store that is not the SQLite one. The failure watching, the count of unstored
    // changes and the destructor all test it before use.
    host->_recordFile = dynamic_cast<Platform::SqliteKeyValueStore*>(host->_store.get());
    // Bad game data stops the start, before anything is played, with the line --check-assets prints for it.
    // The service toolkit's data only turns the toolkit off, when it starts (with that check's line too).
    GameData data = LoadGameData(options.AssetsDirectory, *host->_store, Platform::Random::Shared(),
                                 std::move(parts.Sounds));
    if (!data.Catalog) {
        error = data.Error;
        return nullptr;
    }
    host->_catalog = std::move(data.Catalog);
    host->_sounds = std::move(data.Sounds);
    host->_english = std::move(data.English);
    Services::Storage& storage = host->_catalog->Storage();
    // An empty option keeps the language already in the record. A given one is checked before it
    // is stored, so a refused name such as "de" leaves the saved choice untouched.
    if (!options.Language.empty()) {
        if (!Meta::Text::ParseLanguage(options.Language)) {
            error = "no language \"" + options.Language + "\"; there are zh and en";
            return nullptr;
        }
        storage.Language.SetValue(options.Language);
    }
    host->_language = std::make_unique<Meta::Text::LanguageSetting>(storage.Language, *host->_english);

    if (options.Headless) {
        host->_audio = Platform::AudioOutput::Open(true);
    } else {
        // Opened once the window is: the device can take a tenth of a second, which the first frames need.
        auto deferred = Platform::DeferredAudioOutput::ForMixer();
        // The plain pointer is taken before ownership moves to _audio, so that OpenAudioDevice and
        // CloseAudioDevice can reach the deferred output. It stays null in a headless run, where
        // both do nothing.
        host->_deferredAudio = deferred.get();
        host->_audio = std::move(deferred);
    }
    host->_haptics = std::make_unique<Platform::Haptics>(!options.Headless);
    host->_engine = std::make_unique<Platform::Engine>();
    Platform::Engine& engine = *host->_engine;
    // ClockStart counts only in these two modes; a run on the machine's clock ignores it. Without
    // a start given, the present time is read once and the frame clock goes on from there.
    if (options.Headless || options.FrameClock) {
        // Before anything reads the date: the frames, not the machine's speed, decide what time it is.
        host->UseFrameClock(options.ClockStart.value_or(Platform::SystemWallClock().Now()));
    }
    host->_frontend = std::make_unique<Platform::UI::Frontend>(engine);

    Platform::Sdk::SdkServicesOptions sdkOptions;
    sdkOptions.DataDirectory = options.DataDirectory;
    // A worker's timing would let remote configuration arrive on a different frame from run to run.
    sdkOptions.Cloud.CheckOnWorkerThread = !options.Headless && !options.FrameClock;
    host->_services = std::make_unique<Platform::Sdk::SdkServices>(engine, sdkOptions);
    host->_banner = std::make_unique<Platform::UI::BannerPresenter>(host->_services->Ads());
    host->_notice = std::make_unique<Platform::UI::NoticePresenter>();
    if (host->_recordFile != nullptr) {
        // The listener uses the engine and the notice, so both must exist by now. Setting it
        // before the session starts means that failed writes during StartGame are noticed as well.
        host->WatchRecord();
    }
    UI::Screens::UserConsentScreen::Register(engine.Prefabs());
    host->_toolkit = std::make_unique<Tarvo::TarvoToolKit::Runtime::ToolkitSession>(
        Tarvo::TarvoToolKit::Runtime::ToolkitEnvironment{host->_store.get(), host->_services.get(),
                                                         options.AssetsDirectory, options.Version});
    host->_sdk = std::make_unique<Services::SDK>();

    // The start-up scene; the game's entry point runs from it.
    engine.Scenes().Register(BOOT_SCENE_INDEX, "Boot", [](Platform::Scene&) {});
    engine.Scenes().LoadScene(BOOT_SCENE_INDEX);

    // Both skips are written to storage before StartGame, so the session finds the flags already
    // off when it begins.
    if (options.SkipTutorial) {
        host->_catalog->Storage().ShowTutorial.SetValue(false);
    }
    if (options.SkipNamePopup) {
        host->_catalog->Storage().ShowPlayerUsernamePopup.SetValue(false);
    }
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
        // The dependencies are plain pointers into the host, which therefore has to keep the
        // catalog, engine, audio and the rest for as long as the session lives.
        host->_session = StartGame(deps);
    } catch (const Platform::DataError& e) {
        error = e.what();
        return nullptr;
    }
    // The desktop controls need the session's GUI factory, and FillAutomation dereferences
    // _desktop, so neither call can move up or trade places with the other.
    host->StartDesktopControls(options.DataDirectory);
    host->FillAutomation();
    return host;
}

namespace {
// While writes keep failing, the notice comes back at most this often.
constexpr double FAILURE_NOTICE_INTERVAL_SECONDS = 30.0;
}  // namespace

void GameHost::WatchRecord() {
    Platform::SqliteKeyValueStore& store = *_recordFile;
    Platform::Engine& engine = *_engine;
    // Entries held because they cannot be read are replaced only once the player plays: the first press.
    engine.AddPhaseHook(Platform::FramePhase::Input, [&store, &engine] {
        // The hook stays installed and reports each press, not just the first; it holds references
        // to the store and the engine, so both must remain while frames run.
        if (engine.GetInput().PressedThisFrame()) {
            store.NotePlayerAction();
        }
    });
    store.SetFailureListener([this](const Platform::SqliteKeyValueStore::WriteFailure& failure) {
        const double now = _engine->GetTime().UnscaledElapsed;
        // Failures at 10, 25 and 41 seconds show notices at 10 and 41: the second comes 15 seconds
        // after the last notice, the third 31. A suppressed failure does not move the mark, so
        // steady failures cannot put the next notice off for good. Unscaled time keeps the
        // interval independent of the game's time scale.
        if (_failureNoticeShown && now - *_failureNoticeShown < FAILURE_NOTICE_INTERVAL_SECONDS) {
            return;
        }
        _failureNoticeShown = now;
        _notice->Show("进度未保存 · Progress not saved", failure.DiskFull
                                                             ? "磁盘已满 · The disk is full"
                                                             : "记录无法写入 · The record cannot be written");
    });
    // Catches a write that failed before the listener was set, for example while the game data was
    // loaded or the language stored.
    if (const auto& failure = store.FirstFailure(); failure) {
        // Counts as a notice shown at time zero of the engine's clock, so a further failure at 12
        // seconds stays quiet and one at 30 is shown.
        _failureNoticeShown = 0.0;
        _notice->Show("进度未保存 · Progress not saved", failure->DiskFull
                                                             ? "磁盘已满 · The disk is full"
                                                             : "记录无法写入 · The record cannot be written");
    } else if (!store.DamagedLogCopy().empty()) {
        // Reached only when no write has failed so far, so start-up raises at most one of the two
        // notices.
        _notice->Show("部分进度无法读取 · Recent progress was lost", "已保留一份副本 · A copy was kept");
    }
}

void GameHost::OpenAudioDevice() {
    if (_deferredAudio != nullptr) {
        _deferredAudio->Start();
    }
}

void GameHost::CloseAudioDevice() {
    if (_deferredAudio != nullptr) {
        _deferredAudio->Close();
    }
}

void GameHost::UseFrameClock(Platform::DateTime start) {
    // The host, the engine and the closure below share this one clock, so a step made through
    // AdvanceClock is what the engine's wall clock shows. AdvanceClock is set nowhere else here
    // and stays unset when the machine's clock is used.
    _frameClock = std::make_shared<Platform::FrameWallClock>(start, _engine->GetTime());
    _engine->SetWallClock(_frameClock);
    _automation.AdvanceClock = [clock = _frameClock](double seconds) {
        clock->Advance(Platform::TimeSpan::FromSeconds(seconds));
    };
}

std::size_t GameHost::UnstoredChanges() const {
    // Zero means either that no write failed or that the record is not a SQLite file.
    return _recordFile != nullptr ? _recordFile->FailedWrites() : 0;
}

std::string GameHost::UnstoredChangesSummary() const {
    if (_recordFile == nullptr) {
        return {};
    }
    const std::size_t count = _recordFile->FailedWrites();
    const auto& first = _recordFile->FirstFailure();
    // An empty text means there is nothing to report; the check also guards the reads of the first
    // failure below.
    if (count == 0 || !first) {
        return {};
    }
    std::string key = first->Key;
    // A key of 75 bytes is cut to 60 plus three dots, while one of exactly 60 is kept whole.
    if (key.size() > 60) {
        key = key.substr(0, 60) + "...";
    }
    return std::to_string(count) + (count == 1 ? " change" : " changes") + " to the record \"" +
           _recordFile->File().string() + "\" could not be stored (the first: \"" + key + "\", " +
           (first->DiskFull ? "the disk is full" : "a write error") +
           "); the record keeps what it held before them";
}

void GameHost::StartDesktopControls(const std::filesystem::path& dataDirectory) {
    Platform::UI::UIEventSystem& events = _frontend->Events();
    Platform::Engine& engine = *_engine;
    DesktopControls::Parts parts;
    parts.Engine = &engine;
    parts.Events = &events;
    parts.Audio = _audio.get();
    parts.Notice = _notice.get();
    // Comes from the session's root, so the session must have started before this method runs.
    parts.Gui = &_session->Root().GUIFactory();
    parts.DataDirectory = dataDirectory;
    // The menu on top: named so, and nothing over the middle of its start area.
    parts.OnMenu = [&session = *_session, &events, &engine] {
        const UI::Views::MenuScreenView* menu = session.Game().MenuScreen();
        // string_view compares the text; comparing the bare pointers would compare addresses.
        if (menu == nullptr ||
            std::string_view(VisibleScreen(session.Game(), session.Tournament())) != "menu") {
            return false;
        }
        // VisibleScreen knows only the screens it lists, so this also asks what the pointer would
        // hit at the aiming point. Climbing from that object to the menu's own object proves the
        // hit belongs to the menu; anything else lying over the point, or no hit at all, gives
        // false.
        for (const Platform::GameObject* o = events.Raycast(AimPressPoint(engine.GetInput())); o != nullptr;
             o = o->Parent()) {
            if (o == &menu->Owner()) {
                return true;
            }
        }
        return false;
    };
    _desktop = std::make_unique<DesktopControls>(std::move(parts));
    // In a duel, the bonus level and the tutorial the arrows and the stick aim; elsewhere they move the
    // focus.
    events.ArrowsAim = [&session = *_session] {
        // The tutorial and the bonus level are asked separately because VisibleScreen looks only
        // at the game and the tournament.
        return session.Tutorial().IsSceneReady() || session.BonusLevel().Screen() != nullptr ||
               std::string_view(VisibleScreen(session.Game(), session.Tournament())) == "ingame";
    };
}

void GameHost::FillAutomation() {
    GameSession& session = *_session;
    Services::Storage& storage = _catalog->Storage();
    _automation.Engine = _engine.get();
    _automation.Store = _store.get();
    _automation.CurrentState = [&session]() -> std::optional<std::string> {
        // The tests run in a fixed order and the first scene that is ready names the state.
        // Between scenes none may match, and the result is empty.
        if (session.Tutorial().IsSceneReady()) {
            return std::string("TutorialState");
        }
        if (session.Game().IsSceneReady()) {
            // Game() can return the tournament's own state object, so comparing addresses tells a
            // tournament match from an ordinary one.
            return std::string(&session.Game() == &session.Tournament() ? "TournamentState" : "GameState");
        }
        if (session.SkinsShop().ShopView() != nullptr) {
            return std::string("SkinsShopState");
        }
        if (session.BonusLevel().IsSceneReady()) {
            return std::string("BonusLevelState");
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
        // Outside a level there is no score to read, which is different from 0 : 0; the value list
        // prints it as "-".
        if (level == nullptr) {
            return std::nullopt;
        }
        return GoalCounts{level->PlayerInfo.Balls->Value(), level->BotInfo.Balls->Value()};
    };
    DesktopControls& desktop = *_desktop;
    _automation.SetFocused = [&desktop](bool focused) { desktop.SetFocused(focused); };
    _automation.Suspended = [&desktop] { return desktop.Suspended(); };
    _automation.QuitRequested = [&desktop] { return desktop.QuitRequested(); };
    // Must follow the assignments of LevelNumber, Coins and Tickets: FillValues copies those
    // functions as they are now, and an empty copy would throw when read.
    FillValues();
    Platform::Engine& engine = *_engine;
    _automation.AimPress = [&engine] { return AimPressPoint(engine.GetInput()); };
    _automation.BallInPlay = [&session] {
        // A ball held still by a pause or a popup lands on nothing until the popup is answered.
        return !session.BonusLevel().IsCounting() && !Pause::IsEnabled() && PlayerBallStillInPlay(session);
    };
    _automation.AimDrag = [&engine, &session](const std::string& target) -> std::optional<Platform::Vector2> {
        // While the bonus level counts, it handles the target name itself, so the check for hoop
        // and booster below applies only outside it.
        if (GameStates::BonusLevelState& bonus = session.BonusLevel(); bonus.IsCounting()) {
            return BonusAimDrag(engine.GetInput(), session, bonus, target);
        }
        if (target != "hoop" && target != "booster") {
            // An unknown name throws instead of giving an empty result, so a misspelt target
            // cannot pass for a throw that is not possible at the moment.
            throw std::invalid_argument("no target '" + target + "' to throw at; there are hoop and booster");
        }
        return AimDragAt(engine.GetInput(), session, target == "hoop" ? AimTarget::Hoop : AimTarget::Booster);
    };
}

// Registers named readers that turn the live state into text. Nothing is read here: each closure
// runs when its value is asked for, so the objects it refers to must stay in place until then.
void GameHost::FillValues() {
    GameSession& session = *_session;
    Platform::IUIEventSystem& events = _frontend->Events();
    Platform::Camera& camera = session.Root().Camera();
    // Wraps a reader that returns an optional number and keeps its own copy of it: 40 coins read
    // "40", and an empty result reads "-".
    auto number = [](auto read) {
        return [read] {
            const auto value = read();
            return value ? std::to_string(*value) : std::string("-");
        };
    };
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    auto& values = _automation.Values;
    const GameStates::TutorialState& tutorial = session.Tutorial();
    GameStates::BonusLevelState& bonus = session.BonusLevel();
    values.emplace_back("screen", [&session, &tutorial, &bonus] {
        // These three checks come first because VisibleScreen knows nothing of the tutorial, the
        // shop or the bonus level and would name a screen of the game instead.
        if (tutorial.IsSceneReady()) {
            return std::string("tutorial");
        }
        if (session.SkinsShop().ShopView() != nullptr) {
            return std::string("skins_shop");
        }
        if (bonus.Screen() != nullptr) {
            return std::string("bonus_level");
        }
        return std::string(VisibleScreen(session.Game(), session.Tournament()));
    });
    values.emplace_back("tutorial", [&tutorial] {
        // When the tutorial is not running, Loading stands in and CurrentPhase is not asked; that
        // case leaves the switch and ends in "-".
        switch (tutorial.IsRunning() ? tutorial.CurrentPhase() : GameStates::TutorialState::Phase::Loading) {
            case GameStates::TutorialState::Phase::Guided:
                return std::string("guided");
            case GameStates::TutorialState::Phase::Free:
                return std::string("free");
            case GameStates::TutorialState::Phase::Done:
                return std::string("done");
            case GameStates::TutorialState::Phase::Loading:
                break;
        }
        return std::string("-");
    });
    values.emplace_back("tutorial.step", [&tutorial] {
        const std::string name = tutorial.SubStateName();
        return name.empty() ? std::string("-") : name;
    });
    values.emplace_back("tutorial.point", [&tutorial] { return std::to_string(tutorial.PointIndex()); });
    values.emplace_back("tutorial.hint", [&tutorial] {
        const Core::Tutorial::HintPanel* hint = tutorial.Hint();
        return hint != nullptr && hint->IsShown() ? hint->Original() : std::string("-");
    });
    values.emplace_back("tutorial.throws", [&tutorial] { return std::to_string(tutorial.FreeThrows()); });
    values.emplace_back("level", number(_automation.LevelNumber));
    values.emplace_back("coins", number(_automation.Coins));
    values.emplace_back("tickets", number(_automation.Tickets));
    for (auto [name, side] :
         {std::pair{"goals.player", &GoalCounts::Player}, std::pair{"goals.bot", &GoalCounts::Bot}}) {
        // The init-capture copies the member pointer into the closure, which outlives the loop.
        // Goals is called anew at each reading: counts of 3 for Player and 1 for Bot give "3" and
        // "1", and no level gives "-" for both.
        values.emplace_back(name, number([this, side = side]() -> std::optional<int> {
                                auto goals = _automation.Goals();
                                return goals ? std::optional<int>((*goals).*side) : std::nullopt;
                            }));
    }
    values.emplace_back("running", [&session, flag] { return flag(session.Game().IsLevelRunning()); });
    values.emplace_back("timescale", [] { return Platform::ShortestText(Platform::Time::TimeScale()); });
    values.emplace_back("paused", [flag] { return flag(Pause::IsEnabled()); });
    values.emplace_back("ui_input", [&events, flag] { return flag(events.Enabled()); });
    values.emplace_back("focus", [&buttons = _frontend->Events()] {
        const Platform::UI::Button* focused = buttons.FocusedButton();
        return focused != nullptr ? focused->Owner().Name() : std::string("-");
    });
    DesktopControls& desktop = *_desktop;
    values.emplace_back("quit_question", [&desktop, flag] { return flag(desktop.QuitQuestionShown()); });
    values.emplace_back("suspended", [&desktop, flag] { return flag(desktop.Suspended()); });
    values.emplace_back("touch", [&session, &tutorial, flag] {
        // A running tutorial has its own input object; the game's is used otherwise. Having
        // neither reads as "false".
        const Core::Game::PlayerInput* input =
            tutorial.IsRunning() ? tutorial.TutorialInput() : session.Game().Input();
        return flag(input != nullptr && input->HasTouch());
    });
    values.emplace_back("armored", [&session, flag] {
        // No player also reads "false", so this value alone does not show that a level is loaded.
        return flag(session.Game().Player() != nullptr && session.Game().Player()->IsArmored());
    });
    values.emplace_back("confused", [&session, flag] {
        return flag(session.Game().Controller() != nullptr && session.Game().Controller()->IsConfused());
    });
    values.emplace_back("booster", [&session] {
        if (!session.Game().OfferedBooster()) {
            return std::string("-");
        }
        switch (*session.Game().OfferedBooster()) {
            case Core::Offers::OfferType::Armor:
                return std::string("Armor");
            case Core::Offers::OfferType::Ghost:
                return std::string("Ghost");
            case Core::Offers::OfferType::Trajectory:
                return std::string("Trajectory");
        }
        // Reached only by an offer that matches none of the cases above.
        return std::string("-");
    });
    values.emplace_back("ball", [&session, &tutorial] {
        const Core::Basketball::Player* player =
            tutorial.IsRunning() ? tutorial.TutorialPlayer() : session.Game().Player();
        if (player == nullptr) {
            return std::string("-");
        }
        const Platform::Vector3 p = player->Ball().GetTransform().Position();
        std::array<char, 48> text{};
        // Height and sideways position only, to two decimals: x 1.234 and y -0.5 read "1.23
        // -0.50". The depth is left out, and snprintf cuts the text to the buffer if the numbers
        // are huge.
        std::snprintf(text.data(), text.size(), "%.2f %.2f", static_cast<double>(p.x),
                      static_cast<double>(p.y));
        return std::string(text.data());
    });
    AddWornSkinValues(session, values);
    // The bonus level: this visit's score, whether the next hit is doubled, the seconds left and the balls in
    // the air.
    values.emplace_back("bonus.score", [&bonus] { return std::to_string(bonus.Score()); });
    values.emplace_back("bonus.x2", [&bonus, flag] { return flag(bonus.Got2X()); });
    values.emplace_back("bonus.time", [&bonus] {
        // The cast drops the fraction: 7.9 seconds left read "7", and "0" already appears during
        // the last second.
        return std::to_string(static_cast<long long>(bonus.Timer().LeftTime().TotalSeconds()));
    });
    values.emplace_back("bonus.flying", [&bonus] {
        const Core::BonusLevel::BonusLevelPlayer* player = bonus.Player();
        std::size_t flying = 0;
        if (player != nullptr) {
            for (const Core::Basketball::Ball* ball : player->Balls()) {
                // A ball counts only while its object is active, so the size of the player's list
                // is not the answer. Without a player the value is "0", not "-".
                flying += ball->GetTransform().Owner().ActiveSelf() ? 1 : 0;
            }
        }
        return std::to_string(flying);
    });
    values.emplace_back("camera", [&camera] {
        const auto* brain = camera.Owner().GetComponent<Platform::CameraBrain>();
        // Names the virtual camera that the brain on the game camera has live; a missing brain or
        // no live camera gives "-".
        const Platform::VirtualCamera* live = brain != nullptr ? brain->Live() : nullptr;
        return live != nullptr ? live->Owner().Name() : std::string("-");
    });
}

}  // namespace Swishfall::App

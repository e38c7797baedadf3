/*
 * Runs one duel level as a state of the game's state machine. Enter makes the level's context and
 * a fresh GameLevel, then loads the scene; OnSceneLoaded finds the units, builds the playground
 * and wires everything up, and StartGame sets the duel going. Baskets arrive in OnHoopBall, which
 * counts them until one side reaches the winning count, ends the duel and schedules the end
 * screen. What belongs to a single level hangs on _level, so resetting that in Exit is the
 * teardown. Answers that may come late carry the level's id and are dropped when it no longer
 * matches.
 */
#include "core/flow/states/GameState.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "core/flow/states/LoadLevelState.h"
#include "core/match/Constants.h"
#include "core/match/Pause.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/BoosterTrigger.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/UnitSkinsSetter.h"
#include "core/match/bot/BotController.h"
#include "core/match/game/PlayerController.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/offers/OffersContainer.h"
#include "core/match/services/VibrationService.h"
#include "devutilities/extensions/SceneExtensions.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "devutilities/variables/Balance.h"
#include "meta/config/GameConfig.h"
#include "meta/gui/GUIFactory.h"
#include "meta/gui/IScreenFader.h"
#include "meta/missions/MissionsService.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "meta/text/StringTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/IUIEventSystem.h"
#include "platform/ui/Sprite.h"
#include "toolkit/SDK.h"
#include "ui/screens/bonus/BonusLevelPopupView.h"
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/icons/IconSprites.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/ingame/ScorePopupView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/missions/MissionsScreenView.h"
#include "ui/screens/offers/OfferPopupView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"
#include "ui/screens/popups/UnlockedPopupView.h"
#include "ui/screens/profile/NamePopupView.h"
#include "ui/screens/profile/PlayerInfoScreenView.h"

namespace Swishfall::GameStates {

using Core::Basketball::Ball;
using Services::VibrationService;

namespace {

void Add(DevUtilities::ScriptableVariables::IntVariable& counter, std::int64_t amount) {
    DevUtilities::ScriptableVariables::AddToBalance(counter, amount);
}

// Unsigned angle in degrees between two 2D directions; 0 when either is too short to have one.
float AngleBetween(Platform::Vector2 from, Platform::Vector2 to) {
    const float lengths = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (lengths < 1e-15F) {
        return 0.0F;
    }
    float cosine = (from.x * to.x + from.y * to.y) / lengths;
    // Rounding can push the cosine of two parallel vectors slightly past 1, where acos returns
    // NaN, so it is clamped first. For example (1, 0) against (0, 1) gives cosine 0 and 90
    // degrees, and (1, 0) against (-1, 0) gives -1 and 180 degrees.
    cosine = cosine < -1.0F ? -1.0F : (cosine > 1.0F ? 1.0F : cosine);
    return std::acos(cosine) * 180.0F / std::numbers::pi_v<float>;
}

}  // namespace

// The service pointers are dereferenced here without a check, so those bound to references must be
// set before the state is made.
GameState::GameState(DevUtilities::FSM::IStateMachine* stateMachine, const GameStateServices& services)
    : StateBase(stateMachine),
      _services(services),
      _engine(*services.Engine),
      _gameConfig(*services.GameConfig),
      _sdk(*services.Sdk),
      _storage(*services.Storage),
      _guiFactory(*services.GuiFactory),
      _coroutineRunner(*services.CoroutineRunner),
      _eventSystem(*services.EventSystem),
      _screenFader(*services.ScreenFader),
      _storageHelper(*services.StorageHelper),
      _vibrationService(*services.VibrationService),
      _missionsService(*services.MissionsService),
      _soundPlayer(*services.SoundPlayer),
      _soundList(*services.SoundList),
      _skinsConfig(*services.SkinsConfig),
      _guiHelper(*services.GuiHelper) {
    // Until the scene is ready there are no screens to rebuild: OnSceneLoaded creates the first
    // ones in its last steps. The subscription is scoped because its callback captures this state.
    _languageChanged = Meta::Text::LanguageChanged().SubscribeScoped([this] {
        if (IsSceneReady()) {
            RebuildScreensForLanguage();
        }
    });
}

// The level goes first: its screens, which outlive the state at shutdown (their canvas goes with the
// engine), must not reach this level's offers or tasks after it.
GameState::~GameState() = default;

// This accessor and the ones below can be called at any time. They give null, or an empty optional
// for OfferedBooster, when no level is entered, when the part has not been made yet, or when the
// scene object behind a handle is gone. Callers should ask again each time and not keep the
// pointer.
Core::Basketball::Player* GameState::Player() const {
    return _level ? _level->Player.Get() : nullptr;
}
Core::Basketball::Bot* GameState::Bot() const {
    return _level ? _level->Bot.Get() : nullptr;
}
Core::Basketball::Hoop* GameState::Hoop() const {
    return _level ? _level->Hoop.Get() : nullptr;
}
const Core::Game::PlayerInput* GameState::Input() const {
    return _level ? _level->Input.get() : nullptr;
}
const Core::Game::PlayerController* GameState::Controller() const {
    return _level ? _level->PlayerController.get() : nullptr;
}
Core::Basketball::BoosterTrigger* GameState::BoosterTrigger() const {
    return _level ? _level->BoosterTrigger.Get() : nullptr;
}
Core::Offers::OffersContainer* GameState::Offers() const {
    return _level ? _level->Offers.get() : nullptr;
}
std::optional<Core::Offers::OfferType> GameState::OfferedBooster() const {
    return _level ? _level->OfferType : std::nullopt;
}
UI::Views::InGameScreenView* GameState::InGameScreen() const {
    return _level ? _level->InGameScreen.Get() : nullptr;
}
UI::Views::MenuScreenView* GameState::MenuScreen() const {
    return _level ? _level->MenuScreen.Get() : nullptr;
}
UI::Views::ScorePopupView* GameState::ScorePopup() const {
    return _level ? _level->ScorePopup.Get() : nullptr;
}
UI::Views::OfferPopupView* GameState::OfferPopup() const {
    return _level ? _level->OfferPopup.Get() : nullptr;
}
UI::Views::WinScreenView* GameState::WinScreen() const {
    return _level ? _level->WinScreen.Get() : nullptr;
}
UI::Views::LoseScreenView* GameState::LoseScreen() const {
    return _level ? _level->LoseScreen.Get() : nullptr;
}
UI::Views::RvTicketsPopupView* GameState::TicketsPopup() const {
    return _level ? _level->TicketsPopup.Get() : nullptr;
}
UI::Views::BonusLevelPopupView* GameState::BonusLevelPopup() const {
    return _level ? _level->BonusLevelPopup.Get() : nullptr;
}

UI::Views::MissionsScreenView* GameState::MissionsScreen() const {
    return _level ? _level->MissionsScreen.Get() : nullptr;
}

UI::Views::NamePopupView* GameState::NamePopup() const {
    return _level ? _level->NamePopup.Get() : nullptr;
}

UI::Views::PlayerInfoScreenView* GameState::PlayerInfoScreen() const {
    return _level ? _level->PlayerInfoScreen.Get() : nullptr;
}

UI::Views::MissionsUnlockedPopupView* GameState::MissionsUnlockedPopup() const {
    return _level ? _level->MissionsUnlockedPopup.Get() : nullptr;
}

UI::Views::TournamentUnlockedPopupView* GameState::TournamentUnlockPopup() const {
    return _level ? _level->TournamentUnlockPopup.Get() : nullptr;
}

// The context and the level exist before the load starts, because OnSceneLoaded relies on both.
// The id is captured by value and compared when the load completes, so a scene that finishes
// loading after its level was left, or after a newer one was entered, sets nothing up.
void GameState::Enter(int payload) {
    StateBase::Enter(payload);
    _levelContext = CreateLevelContext();
    _level = std::make_unique<GameLevel>(++_levelGeneration, _eventSystem);
    const int levelId = _level->Id();
    _engine.Scenes().LoadSceneAsync(SceneIndex(), Platform::LoadSceneMode::Single, [this, levelId] {
        if (IsCurrentLevel(levelId)) {
            OnSceneLoaded();
        }
    });
}

Core::Game::LevelContext GameState::CreateLevelContext() {
    return Core::Game::LevelContext::Create(_storage, _storageHelper, _gameConfig, _skinsConfig,
                                            *_services.Random);
}

int GameState::SceneIndex() const {
    return Constants::GAME_SCENE_INDEX;
}

// Needs SetScene to have run, since the playground is instantiated into the scene the level looks
// up by its handle.
Platform::GameObject& GameState::CreatePlayground() {
    Platform::GameObject& playground = _engine.Prefabs().Instantiate(
        _levelContext.LevelConfig->PlaygroundPrefab(), nullptr, _level->Scene());
    playground.SetActive(true);
    return playground;
}

void GameState::OnSceneLoaded() {
    using DevUtilities::Extensions::FindComponentOfType;
    GameLevel& level = *_level;
    _isLevelRunning = false;
    // Set ahead of the wiring itself, so that EndDuel also cleans up a level whose setup stops
    // halfway, as it does below when a unit is missing.
    level.DuelWired = true;
    Platform::Scene& scene = _engine.Scenes().GetActiveScene();
    level.SetScene(scene);
    // Input comes before Tension, which is built on it, and both come before the player controller
    // further down, which takes them by reference together with the offers.
    level.Input = std::make_unique<Core::Game::PlayerInput>(_coroutineRunner, _eventSystem);
    level.Tension = std::make_unique<Core::Game::TensionCalculator>(*level.Input, _gameConfig);
    level.Offers =
        std::make_unique<Core::Offers::OffersContainer>(_storage, _coroutineRunner, _engine.WallClock());

    auto* player = FindComponentOfType<Core::Basketball::Player>(scene);
    auto* bot = FindComponentOfType<Core::Basketball::Bot>(scene);
    level.Player = player;
    level.Bot = bot;
    // Returning here leaves SceneReady false: no screens are created, the fader is not lifted and
    // StartGame has no duel to start.
    if (player == nullptr || bot == nullptr) {
        Platform::Log::Error("The duel scene has no player or no bot");
        return;
    }
    if (auto* skins = player->Owner().GetComponentInChildren<Core::Basketball::UnitSkinsSetter>(true)) {
        _storageHelper.SetPlayerSkins(*skins);
    }
    if (auto* skins = bot->Owner().GetComponentInChildren<Core::Basketball::UnitSkinsSetter>(true)) {
        _storageHelper.SetBotSkins(*skins);
    }
    // Looked up before the playground exists, so the hoop's zoom camera cannot be taken for it.
    auto* followCamera = FindComponentOfType<Platform::VirtualCamera>(scene);
    level.FollowCamera = followCamera;
    Platform::GameObject& playground = CreatePlayground();
    level.Playground = playground;

    // A tournament level leaves the BoosterTrigger handle empty, and no pickup can be offered in
    // it. Elsewhere the pickup starts hidden, and ActivateBooster shows it when one is due.
    if (!_levelContext.IsTournament) {
        auto* booster = playground.GetComponentInChildren<Core::Basketball::BoosterTrigger>(true);
        level.BoosterTrigger = booster;
        if (booster != nullptr) {
            booster->Owner().SetActive(false);
            level.DuelSubscriptions.emplace_back(*booster, booster->Claimed, [this] { OnBoosterClaimed(); });
        }
    }
    auto* hoop = playground.GetComponentInChildren<Core::Basketball::Hoop>(false);
    level.Hoop = hoop;
    level.HoopSubscription = {*hoop, hoop->OnBall, [this](Ball& ball) { OnHoopBall(ball); }};
    hoop->Initialize({&player->Ball(), &bot->Ball()});

    // Physics is stepped by hand from this routine, so nothing simulated in the scene moves unless
    // OnFixedUpdate lets it.
    level.FixedUpdate = {_coroutineRunner, _coroutineRunner.OnFixedUpdate([this] { OnFixedUpdate(); })};

    player->Ball().Initialize(player, &_soundPlayer, &_soundList, &_vibrationService);
    bot->Ball().Initialize(bot, &_soundPlayer, &_soundList, &_vibrationService);
    player->Initialize(_coroutineRunner);
    player->InitTrajectory(playground);
    level.PlayerController = std::make_unique<Core::Game::PlayerController>(
        *followCamera, _gameConfig, *level.Offers, *player, *level.Input, *level.Tension, _coroutineRunner);
    bot->Initialize(_coroutineRunner);
    level.BotContext = Core::BotLogic::BotContext{};
    // The context is filled completely before the controller is constructed from it. It needs the
    // player, the hoop and an initialized bot, hence its place after them.
    level.BotContext.Unit = bot;
    level.BotContext.BotConfig = _levelContext.LevelConfig->BotConfig();
    level.BotContext.CoroutineRunner = &_coroutineRunner;
    level.BotContext.GameConfig = &_gameConfig;
    level.BotContext.Player = player;
    level.BotContext.Hoop = hoop;
    level.BotContext.Random = _services.Random;
    level.BotController = std::make_unique<Core::BotLogic::BotController>(level.BotContext);

    level.DuelSubscriptions.emplace_back(*player, player->Confused, [this] { OnPlayerConfused(); });
    level.DuelSubscriptions.emplace_back(*bot, bot->Confused, [this] { OnBotConfused(); });
    level.DuelSubscriptions.emplace_back(player->Ball(), player->Ball().OnThrow,
                                         [this](Platform::Vector2 position, Platform::Vector2 direction) {
                                             OnPlayerBallThrowed(position, direction);
                                         });

    // Raised only once units, hoop and controllers are in place, and before CreateGUI, so screens
    // are built against a level that already counts as ready. The fade comes last, when there is
    // something complete to show.
    level.SceneReady = true;
    CreateGUI();
    _screenFader.FadeOut();
}

// Repeated calls are harmless: the running flag stops a second start, and DuelWired, which EndDuel
// clears, stops a start after the duel is over.
void GameState::StartGame() {
    if (!IsSceneReady() || _isLevelRunning || !_level->DuelWired) {
        return;
    }
    GameLevel& level = *_level;
    Core::Basketball::Player* player = level.Player.Get();
    Platform::VirtualCamera* followCamera = level.FollowCamera.Get();
    if (player == nullptr || followCamera == nullptr) {
        return;
    }
    _isLevelRunning = true;
    // CountPlayTime measures from this moment, so time spent in the menu before the start is not
    // counted as play.
    level.DuelStartTime = Platform::Time::Elapsed();
    followCamera->Follow = &player->RootRigidbody().Owner().GetTransform();
    level.PlayerController->OnStartGame();
    level.BotController->OnStartGame();
    // Boosters that still have time left from earlier carry over into this duel, except in
    // tournaments, where none are applied.
    if (!_levelContext.IsTournament) {
        level.Offers->Armor().ApplyIfStillActive();
        level.Offers->Ghost().ApplyIfStillActive();
        level.Offers->Trajectory().ApplyIfStillActive();
    }
    // A pickup is due when the level number divides by three: level 6 gives remainder 0 and gets
    // one, level 7 gives 1 and does not. Taking an offer sets BlockOffers and a win clears it, so
    // after a taken booster no further pickup appears until a level has been won.
    if (_storageHelper.GetLevelNumber() % 3 == 0 && !_storage.BlockOffers.Value() &&
        !_levelContext.IsTournament) {
        ActivateBooster();
    }
}

// Picks one booster at random among those not already active. With Armor active the list is
// Trajectory and Ghost, so the index has to be 0 or 1. When all three are active, or the level has
// no pickup, nothing is offered and OfferType stays as it was.
void GameState::ActivateBooster() {
    if (!_level || !_level->Offers) {
        return;
    }
    GameLevel& level = *_level;
    std::vector<Core::Offers::OfferType> candidates;
    if (!level.Offers->Armor().IsActive()) {
        candidates.push_back(Core::Offers::OfferType::Armor);
    }
    if (!level.Offers->Trajectory().IsActive()) {
        candidates.push_back(Core::Offers::OfferType::Trajectory);
    }
    if (!level.Offers->Ghost().IsActive()) {
        candidates.push_back(Core::Offers::OfferType::Ghost);
    }
    Core::Basketball::BoosterTrigger* booster = level.BoosterTrigger.Get();
    if (candidates.empty() || booster == nullptr) {
        return;
    }
    // Must be set before the next call, which dereferences the optional without checking it.
    level.OfferType =
        candidates[static_cast<std::size_t>(_services.Random->Range(0, static_cast<int>(candidates.size())))];
    ShowOfferedBoosterOnPickup();
    booster->Owner().SetActive(true);
}

// The pickup carries the offered booster's picture, so the player sees what the throw will win.
void GameState::ShowOfferedBoosterOnPickup() {
    Core::Basketball::BoosterTrigger* booster = _level->BoosterTrigger.Get();
    auto* shape = booster != nullptr ? booster->Owner().GetComponent<Platform::ShapeRenderer>() : nullptr;
    const Core::Offers::OfferConfig* config = _gameConfig.FindOfferConfig(*_level->OfferType);
    if (shape == nullptr || config == nullptr) {
        return;
    }
    Platform::UI::SpritePtr icon = UI::Views::IconSprites::Get(config->Image());
    // The overlay outlives this call, so it captures the icon by value; a reference to the local
    // would dangle at the first paint.
    shape->Overlay = [icon](Platform::Painter& painter, const Platform::RectF& box) {
        // A light disc inside the gold ring keeps a gold picture readable.
        const Platform::Vector2 centre{0.5F * (box.X0 + box.X1), 0.5F * (box.Y0 + box.Y1)};
        painter.FillCircle(centre, 0.38F * box.Width(),
                           {Platform::Paint::Solid(Platform::Color(1.0F, 1.0F, 1.0F, 0.92F))});
        // All four insets come from the width, so the picture is centred and undistorted only in a
        // square box. For a box of 100 by 100 the inset is 20 and the icon covers 60 by 60, over a
        // disc of radius 38.
        const float inset = 0.2F * box.Width();
        icon->Draw(painter, {box.X0 + inset, box.Y0 + inset, box.X1 - inset, box.Y1 - inset},
                   Platform::Color::White());
    };
}

// Hides the pickup, pauses the duel and asks the player whether to take the booster. The
// configuration is checked before the pause, because with no popup to answer nothing would lift it
// again.
void GameState::OnBoosterClaimed() {
    GameLevel& level = *_level;
    if (Core::Basketball::BoosterTrigger* booster = level.BoosterTrigger.Get()) {
        booster->Owner().SetActive(false);
    }
    const Core::Offers::OfferConfig* config =
        level.OfferType ? _gameConfig.FindOfferConfig(*level.OfferType) : nullptr;
    if (config == nullptr) {
        Platform::Log::Error("No offer configuration for the offered booster");
        return;
    }
    // While paused, OnFixedUpdate skips the physics step, so the balls and units hang still behind
    // the popup. Either OnOfferResult or EndDuel ends the pause.
    Pause::SetIsEnabled(true);
    auto& popup = _guiFactory.CreateView<UI::Views::OfferPopupView>();
    level.OfferPopup = popup;
    const int levelId = level.Id();
    popup.Initialize(std::make_shared<UI::ViewModels::OfferPopupViewModel>(
        _storage, _sdk, *config, [this, levelId](bool take) {
            // An advert that ends after the level was left answers a popup that is gone.
            if (IsCurrentLevel(levelId) && _level->OfferPopup.IsAlive()) {
                OnOfferResult(take);
            }
        }));
    _soundPlayer.Play(_soundList.OfferPopup());
}

// Both answers close the popup and resume the duel. Declining leaves BlockOffers untouched, so a
// later level can offer a booster again.
void GameState::OnOfferResult(bool take) {
    GameLevel& level = *_level;
    if (take && level.OfferType) {
        _storage.BlockOffers.SetValue(true);
        switch (*level.OfferType) {
            case Core::Offers::OfferType::Armor:
                level.Offers->Armor().Apply();
                break;
            case Core::Offers::OfferType::Ghost:
                level.Offers->Ghost().Apply();
                break;
            case Core::Offers::OfferType::Trajectory:
                level.Offers->Trajectory().Apply();
                break;
        }
    }
    // The popup may have gone by itself by now, hence the check. The handle is cleared in either
    // case, which also makes a second answer fail the IsAlive test in the callback.
    if (UI::Views::OfferPopupView* popup = level.OfferPopup.Get()) {
        popup->DestroyInstance();
    }
    level.OfferPopup.Reset();
    Pause::SetIsEnabled(false);
}

void GameState::OnFixedUpdate() {
    Platform::Scene* scene = _level ? _level->Scene() : nullptr;
    // The scene is looked up on each step and may be null while it is being replaced; the step is
    // then skipped.
    if (!Pause::IsEnabled() && scene != nullptr) {
        scene->Physics().Simulate(Platform::Time::FixedDeltaTime());
    }
}

// Called for a basket by either side. The ball's owner decides who scores, and the sound plays
// even when a player's basket is then ignored as a repeat.
void GameState::OnHoopBall(Ball& ball) {
    Core::Basketball::Hoop* hoop = _level->Hoop.Get();
    const bool byPlayer = ball.Owner() == _level->Player.Get();
    _soundPlayer.Play(byPlayer ? _soundList.PlayerBallInBasket() : _soundList.BotBallInBasket());
    if (byPlayer) {
        const double now = Platform::Time::Elapsed();
        // One throw can touch the hoop's detection more than once, so the player's baskets are
        // ignored for a while after a counted one. If the delay were 1 second, a basket at 10.0
        // would block until 11.0: one at 10.5 returns here, one at 11.0 counts. The bot's baskets
        // have no such block.
        if (now < _hoopDetectionBlockEndTime) {
            return;
        }
        _hoopDetectionBlockEndTime = now + _gameConfig.HoopDetectionDelay();
        _vibrationService.Play(VibrationService::Vibration::Medium);
        if (hoop != nullptr) {
            hoop->PlayFx();
        }
        _levelContext.PlayerInfo.Balls->SetValue(_levelContext.PlayerInfo.Balls->Value() + 1);
        // Each counted ball is worth ten points on top of the ball count, so two balls raise the
        // score by 20. The ball count alone decides the duel.
        _levelContext.PlayerScore->SetValue(_levelContext.PlayerScore->Value() + 10);
        if (_levelContext.PlayerInfo.Balls->Value() == 2) {
            ShowScorePopup();
        }
    } else {
        _levelContext.BotInfo.Balls->SetValue(_levelContext.BotInfo.Balls->Value() + 1);
    }
    const int playerBalls = _levelContext.PlayerInfo.Balls->Value();
    const int botBalls = _levelContext.BotInfo.Balls->Value();
    // A call adds at most one ball to one side, so testing for equality cannot jump over the
    // winning count, and both sides cannot reach it together. DisposeAll comes first to unhook the
    // duel before the result is handled; it keeps _level itself, which OnWin and OnLose need for
    // their delay.
    if (playerBalls == Constants::WIN_SCORE_COUNT || botBalls == Constants::WIN_SCORE_COUNT) {
        DisposeAll();
        if (playerBalls == Constants::WIN_SCORE_COUNT) {
            OnWin();
        } else {
            OnLose();
        }
    }
}

void GameState::OnPlayerConfused() {
    // Remembered until Exit; OnWin reads it to tell whether the player got through the duel
    // without being hit. The bot's flag below serves the matching mission.
    _playerConfusedOnce = true;
    _soundPlayer.Play(_soundList.UnitHit());
    _vibrationService.Play(VibrationService::Vibration::Light);
}

void GameState::OnBotConfused() {
    Add(_storage.MissionsStats.EnemyHitsCount, 1);
    _botConfusedOnce = true;
    _soundPlayer.Play(_soundList.UnitHit());
    _vibrationService.Play(VibrationService::Vibration::Light);
}

// Starts the slow-motion zoom for a promising throw: the player has exactly two balls, throws from
// above the hoop's centre, and aims within the configured angle of it. A throw from the same
// height as the centre does not qualify.
void GameState::OnPlayerBallThrowed(Platform::Vector2 position, Platform::Vector2 direction) {
    Core::Basketball::Hoop* hoop = _level->Hoop.Get();
    if (hoop == nullptr) {
        return;
    }
    const Platform::Vector3 centre = hoop->Center();
    if (!(position.y > centre.y) || _levelContext.PlayerInfo.Balls->Value() != 2) {
        return;
    }
    Platform::Vector2 toHoop{centre.x - position.x, centre.y - position.y};
    const float length = std::sqrt(toHoop.x * toHoop.x + toHoop.y * toHoop.y);
    // With the centre at (0, 3) and a throw from (4, 6) the offset is (-4, -3), its length 5 and
    // the direction (-0.8, -0.6); a throw along (-1, 0) is then about 36.9 degrees off. A throw
    // from practically the centre itself gives a zero vector, for which AngleBetween returns 0, so
    // it counts as well aimed.
    toHoop = length > 1e-5F ? Platform::Vector2{toHoop.x / length, toHoop.y / length}
                            : Platform::Vector2{0.0F, 0.0F};
    if (std::abs(AngleBetween(toHoop, direction)) <= _gameConfig.MaxAngleForHoopZooming()) {
        // A zoom still running is undone first, so the new one starts from normal time and enabled
        // controls. Zooming is raised before the routine starts, because StopZoom reverts the
        // effects only while it is set.
        _level->StopZoom();
        _level->Zooming = true;
        _level->CameraZoom = {_coroutineRunner, _coroutineRunner.StartCoroutine(CameraZoomInAtHoop())};
    }
}

Platform::Routine GameState::CameraZoomInAtHoop() {
    // A copy of the handle, asked again after the wait, because the hoop may be destroyed while
    // the routine sleeps.
    const Platform::ComponentHandle<Core::Basketball::Hoop> hoop = _level->Hoop;
    if (Core::Basketball::Hoop* zoomed = hoop.Get()) {
        zoomed->VirtualCamera().Priority = ZOOM_CAMERA_PRIORITY;
    }
    _eventSystem.SetEnabled(false);
    Platform::Time::SetTimeScale(ZOOM_TIME_SCALE);
    // The wait runs on real time; on scaled time the slow motion set just above would stretch its
    // own duration. If the level stops the routine here, the lines after it do not run and
    // StopZoom does their work.
    co_await Platform::WaitForSecondsRealtime(ZOOM_REAL_SECONDS);
    // The level owns this routine, so it is still the one playing.
    Platform::Time::SetTimeScale(1.0F);
    _eventSystem.SetEnabled(true);
    if (Core::Basketball::Hoop* zoomed = hoop.Get()) {
        zoomed->VirtualCamera().Priority = 0;
    }
    // Tells StopZoom that everything has been put back, so it will not reset time and controls a
    // second time.
    _level->Zooming = false;
}

// Ends the duel without leaving the level: the play time is booked, the wiring is cut, and the
// level object stays for the end screens until Exit.
void GameState::DisposeAll() {
    if (_level) {
        CountPlayTime();
        _level->EndDuel();
    }
}

void GameState::CountPlayTime() {
    if (_level && _level->DuelStartTime) {
        // The cast drops the fraction, so a duel of 83.9 seconds adds 83. Clearing the start time
        // makes a duel count once, although both DisposeAll and Exit come through here, and a
        // level that never started adds nothing.
        Add(_storage.MissionsStats.PlaytimeInSeconds,
            static_cast<std::int64_t>(Platform::Time::Elapsed() - *_level->DuelStartTime));
        _level->DuelStartTime.reset();
    }
}

// The change of state waits for the fade to finish. If the level was left in the meantime, the id
// no longer matches and this request is dropped, so it cannot pull the game out of whatever came
// next.
void GameState::GoToLoadState() {
    const int levelId = _level ? _level->Id() : 0;
    _screenFader.FadeIn([this, levelId] {
        if (IsCurrentLevel(levelId)) {
            _stateMachine->ChangeState<LoadLevelState, int>(0);
        }
    });
}

// The play time has to be booked before _level is reset, since the start time is stored in the
// level. The two hit flags belong to the state, not the level, and must be cleared by hand or they
// would spoil the next duel's missions.
void GameState::Exit() {
    // A duel left before its end counts until now.
    CountPlayTime();
    // The level's teardown: its routines, the duel's wiring, the playground and the screens still open.
    _level.reset();
    _playerConfusedOnce = false;
    _botConfusedOnce = false;
    StateBase::Exit();
}

// ---- Screens around the duel ----

void GameState::OnWin() {
    _sdk.SendLevelCompleted();
    // A win makes pickups possible again. OnLose leaves the block alone, so a booster taken in a
    // lost duel still rules out a pickup on the next try.
    _storage.BlockOffers.SetValue(false);
    _soundPlayer.Play(_soundList.Victory());
    {
        // The base reward is kept with the advance, so a game killed before the win screen pays still has it
        // paid on the next start.
        const auto transaction = _storage.Transaction();
        _storageHelper.IncreaseLevelIndex();
        _storage.PendingLevelReward.SetValue(LEVEL_REWARD);
    }
    auto& stats = _storage.MissionsStats;
    Add(stats.CompletedLevelsCount, 1);
    // These missions are judged on the whole duel, which is why they are counted only here and
    // only for a win.
    if (!_playerConfusedOnce) {
        Add(stats.DontGetHitFromBot, 1);
    }
    if (!_botConfusedOnce) {
        Add(stats.DontHitOponent, 1);
    }
    if (_levelContext.BotInfo.Balls->Value() == 0) {
        Add(stats.PassLevelBeforeBotScoresBall, 1);
    }
    // The level owns the delay, so leaving before it elapses cancels the win screen and the
    // captured state is not called for a level that is gone. Inside the callback the routine is
    // released before the screen is shown, because it is the one currently running and the level
    // should no longer hold on to it.
    _level->EndScreenDelay = {_coroutineRunner, _coroutineRunner.DelayedAction(END_SCREEN_DELAY, [this] {
                                  _level->EndScreenDelay.Release();
                                  ShowWinScreen();
                              })};
}

// The level index is not advanced and no reward is stored. The end screen is delayed in the same
// way as after a win.
void GameState::OnLose() {
    _sdk.SendLevelFailed();
    _soundPlayer.Play(_soundList.Lose());
    _level->EndScreenDelay = {_coroutineRunner, _coroutineRunner.DelayedAction(END_SCREEN_DELAY, [this] {
                                  _level->EndScreenDelay.Release();
                                  ShowLoseScreen();
                              })};
}

}  // namespace Swishfall::GameStates

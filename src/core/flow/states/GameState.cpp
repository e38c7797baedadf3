#include "core/flow/states/GameState.h"

#include <cmath>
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
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/icons/IconSprites.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/ingame/ScorePopupView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/offers/OfferPopupView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"

namespace Swishfall::GameStates {

using Core::Basketball::Ball;
using Services::VibrationService;

namespace {

void Add(DevUtilities::ScriptableVariables::IntVariable& counter, int amount) {
    DevUtilities::ScriptableVariables::AddToBalance(counter, amount);
}

// Unsigned angle in degrees between two 2D directions; 0 when either is too short to have one.
float AngleBetween(Platform::Vector2 from, Platform::Vector2 to) {
    const float lengths = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (lengths < 1e-15F) {
        return 0.0F;
    }
    float cosine = (from.x * to.x + from.y * to.y) / lengths;
    cosine = cosine < -1.0F ? -1.0F : (cosine > 1.0F ? 1.0F : cosine);
    return std::acos(cosine) * 180.0F / std::numbers::pi_v<float>;
}

}  // namespace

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
      _skinsConfig(*services.SkinsConfig) {}

GameState::~GameState() {
    // Screens outlive the state at shutdown (their canvas goes with the engine); they must not reach this
    // level's offers or tasks after it.
    if (_fixedUpdateCoroutine.IsValid()) {
        _coroutineRunner.StopCoroutine(std::exchange(_fixedUpdateCoroutine, {}));
    }
    if (_endScreenDelay.IsValid()) {
        _coroutineRunner.StopCoroutine(std::exchange(_endScreenDelay, {}));
    }
    StopZoom();
    DisposeAll();
    ReleaseLevelObjects();
}

void GameState::Enter(int payload) {
    StateBase::Enter(payload);
    _levelContext = CreateLevelContext();
    _sceneReady = false;
    const int generation = ++_levelGeneration;
    _engine.Scenes().LoadSceneAsync(Constants::GAME_SCENE_INDEX, Platform::LoadSceneMode::Single,
                                    [this, generation] {
                                        if (generation == _levelGeneration) {
                                            OnSceneLoaded();
                                        }
                                    });
}

Core::Game::LevelContext GameState::CreateLevelContext() {
    return Core::Game::LevelContext::Create(_storage, _storageHelper, _gameConfig, _skinsConfig,
                                            *_services.Random);
}

Platform::GameObject& GameState::CreatePlayground() {
    Platform::GameObject& playground =
        _engine.Prefabs().Instantiate(_levelContext.LevelConfig->PlaygroundPrefab(), nullptr, _scene);
    playground.SetActive(true);
    return playground;
}

void GameState::OnSceneLoaded() {
    using DevUtilities::Extensions::FindComponentOfType;
    _isLevelRunning = false;
    _disposed = false;
    _scene = &_engine.Scenes().GetActiveScene();
    ReleaseLevelObjects();
    _input = std::make_unique<Core::Game::PlayerInput>(_coroutineRunner, _eventSystem);
    _tension = std::make_unique<Core::Game::TensionCalculator>(*_input, _gameConfig);
    _offers =
        std::make_unique<Core::Offers::OffersContainer>(_storage, _coroutineRunner, _engine.WallClock());

    _player = FindComponentOfType<Core::Basketball::Player>(*_scene);
    _bot = FindComponentOfType<Core::Basketball::Bot>(*_scene);
    if (_player == nullptr || _bot == nullptr) {
        Platform::Log::Error("The duel scene has no player or no bot");
        return;
    }
    if (auto* skins = _player->Owner().GetComponentInChildren<Core::Basketball::UnitSkinsSetter>(true)) {
        _storageHelper.SetPlayerSkins(*skins);
    }
    if (auto* skins = _bot->Owner().GetComponentInChildren<Core::Basketball::UnitSkinsSetter>(true)) {
        _storageHelper.SetBotSkins(*skins);
    }
    // Looked up before the playground exists, so the hoop's zoom camera cannot be taken for it.
    _virtualCamera = FindComponentOfType<Platform::VirtualCamera>(*_scene);
    _playground = &CreatePlayground();

    _boosterTrigger = nullptr;
    if (!_levelContext.IsTournament) {
        _boosterTrigger = _playground->GetComponentInChildren<Core::Basketball::BoosterTrigger>(true);
        if (_boosterTrigger != nullptr) {
            _boosterTrigger->Owner().SetActive(false);
            _boosterToken = _boosterTrigger->Claimed.Subscribe([this] { OnBoosterClaimed(); });
        }
    }
    _hoop = _playground->GetComponentInChildren<Core::Basketball::Hoop>(false);
    _hoopToken = _hoop->OnBall.Subscribe([this](Ball& ball) { OnHoopBall(ball); });
    _hoop->Initialize({&_player->Ball(), &_bot->Ball()});

    _fixedUpdateCoroutine = _coroutineRunner.OnFixedUpdate([this] { OnFixedUpdate(); });

    _player->Ball().Initialize(_player, &_soundPlayer, &_soundList, &_vibrationService);
    _bot->Ball().Initialize(_bot, &_soundPlayer, &_soundList, &_vibrationService);
    _player->Initialize(_coroutineRunner);
    _player->InitTrajectory(*_playground);
    _playerController = std::make_unique<Core::Game::PlayerController>(
        *_virtualCamera, _gameConfig, *_offers, *_player, *_input, *_tension, _coroutineRunner);
    _bot->Initialize(_coroutineRunner);
    _botContext = Core::BotLogic::BotContext{};
    _botContext.Unit = _bot;
    _botContext.BotConfig = _levelContext.LevelConfig->BotConfig();
    _botContext.CoroutineRunner = &_coroutineRunner;
    _botContext.GameConfig = &_gameConfig;
    _botContext.Player = _player;
    _botContext.Hoop = _hoop;
    _botContext.Random = _services.Random;
    _botController = std::make_unique<Core::BotLogic::BotController>(_botContext);

    _playerConfusedToken = _player->Confused.Subscribe([this] { OnPlayerConfused(); });
    _botConfusedToken = _bot->Confused.Subscribe([this] { OnBotConfused(); });
    _throwToken =
        _player->Ball().OnThrow.Subscribe([this](Platform::Vector2 position, Platform::Vector2 direction) {
            OnPlayerBallThrowed(position, direction);
        });

    _sceneReady = true;
    CreateGUI();
    _screenFader.FadeOut();
}

void GameState::StartGame() {
    if (!_sceneReady || _isLevelRunning || _disposed) {
        return;
    }
    _isLevelRunning = true;
    _startTime = Platform::Time::Elapsed();
    _virtualCamera->Follow = &_player->RootRigidbody().Owner().GetTransform();
    _playerController->OnStartGame();
    _botController->OnStartGame();
    if (!_levelContext.IsTournament) {
        _offers->Armor().ApplyIfStillActive();
        _offers->Ghost().ApplyIfStillActive();
        _offers->Trajectory().ApplyIfStillActive();
    }
    if (_storageHelper.GetLevelNumber() % 3 == 0 && !_storage.BlockOffers.Value() &&
        !_levelContext.IsTournament) {
        ActivateBooster();
    }
}

void GameState::ActivateBooster() {
    std::vector<Core::Offers::OfferType> candidates;
    if (!_offers->Armor().IsActive()) {
        candidates.push_back(Core::Offers::OfferType::Armor);
    }
    if (!_offers->Trajectory().IsActive()) {
        candidates.push_back(Core::Offers::OfferType::Trajectory);
    }
    if (!_offers->Ghost().IsActive()) {
        candidates.push_back(Core::Offers::OfferType::Ghost);
    }
    if (candidates.empty() || _boosterTrigger == nullptr) {
        return;
    }
    _offerType =
        candidates[static_cast<std::size_t>(_services.Random->Range(0, static_cast<int>(candidates.size())))];
    ShowOfferedBoosterOnPickup();
    _boosterTrigger->Owner().SetActive(true);
}

// The pickup carries the offered booster's picture, so the player sees what the throw will win.
void GameState::ShowOfferedBoosterOnPickup() {
    auto* shape = _boosterTrigger->Owner().GetComponent<Platform::ShapeRenderer>();
    const Core::Offers::OfferConfig* config = _gameConfig.FindOfferConfig(*_offerType);
    if (shape == nullptr || config == nullptr) {
        return;
    }
    Platform::UI::SpritePtr icon = UI::Views::IconSprites::Get(config->Image());
    shape->Overlay = [icon](Platform::Painter& painter, const Platform::RectF& box) {
        // A light disc inside the gold ring keeps a gold picture readable.
        const Platform::Vector2 centre{0.5F * (box.X0 + box.X1), 0.5F * (box.Y0 + box.Y1)};
        painter.FillCircle(centre, 0.38F * box.Width(),
                           {Platform::Paint::Solid(Platform::Color(1.0F, 1.0F, 1.0F, 0.92F))});
        const float inset = 0.2F * box.Width();
        icon->Draw(painter, {box.X0 + inset, box.Y0 + inset, box.X1 - inset, box.Y1 - inset},
                   Platform::Color::White());
    };
}

void GameState::OnBoosterClaimed() {
    _boosterTrigger->Owner().SetActive(false);
    const Core::Offers::OfferConfig* config = _offerType ? _gameConfig.FindOfferConfig(*_offerType) : nullptr;
    if (config == nullptr) {
        Platform::Log::Error("No offer configuration for the offered booster");
        return;
    }
    Pause::SetIsEnabled(true);
    _offerPopupView = &_guiFactory.CreateView<UI::Views::OfferPopupView>();
    const int generation = _levelGeneration;
    _offerPopupView->Initialize(std::make_shared<UI::ViewModels::OfferPopupViewModel>(
        _storage, _sdk, *config, [this, generation](bool take) {
            // An advert that ends after the level was left answers a popup that is gone.
            if (generation == _levelGeneration && _offerPopupView != nullptr) {
                OnOfferResult(take);
            }
        }));
    _soundPlayer.Play(_soundList.OfferPopup());
}

void GameState::OnOfferResult(bool take) {
    if (take && _offerType) {
        _storage.BlockOffers.SetValue(true);
        switch (*_offerType) {
            case Core::Offers::OfferType::Armor:
                _offers->Armor().Apply();
                break;
            case Core::Offers::OfferType::Ghost:
                _offers->Ghost().Apply();
                break;
            case Core::Offers::OfferType::Trajectory:
                _offers->Trajectory().Apply();
                break;
        }
    }
    _offerPopupView->DestroyInstance();
    _offerPopupView = nullptr;
    Pause::SetIsEnabled(false);
}

void GameState::OnFixedUpdate() {
    if (!Pause::IsEnabled() && _scene != nullptr) {
        _scene->Physics().Simulate(Platform::Time::FixedDeltaTime());
    }
}

void GameState::OnHoopBall(Ball& ball) {
    const bool byPlayer = ball.Owner() == _player;
    _soundPlayer.Play(byPlayer ? _soundList.PlayerBallInBasket() : _soundList.BotBallInBasket());
    if (byPlayer) {
        const double now = Platform::Time::Elapsed();
        if (now < _hoopDetectionBlockEndTime) {
            return;
        }
        _hoopDetectionBlockEndTime = now + _gameConfig.HoopDetectionDelay();
        _vibrationService.Play(VibrationService::Vibration::Medium);
        _hoop->PlayFx();
        _levelContext.PlayerInfo.Balls->SetValue(_levelContext.PlayerInfo.Balls->Value() + 1);
        _levelContext.PlayerScore->SetValue(_levelContext.PlayerScore->Value() + 10);
        if (_levelContext.PlayerInfo.Balls->Value() == 2) {
            ShowScorePopup();
        }
    } else {
        _levelContext.BotInfo.Balls->SetValue(_levelContext.BotInfo.Balls->Value() + 1);
    }
    const int playerBalls = _levelContext.PlayerInfo.Balls->Value();
    const int botBalls = _levelContext.BotInfo.Balls->Value();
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

void GameState::OnPlayerBallThrowed(Platform::Vector2 position, Platform::Vector2 direction) {
    const Platform::Vector3 centre = _hoop->Center();
    if (!(position.y > centre.y) || _levelContext.PlayerInfo.Balls->Value() != 2) {
        return;
    }
    Platform::Vector2 toHoop{centre.x - position.x, centre.y - position.y};
    const float length = std::sqrt(toHoop.x * toHoop.x + toHoop.y * toHoop.y);
    toHoop = length > 1e-5F ? Platform::Vector2{toHoop.x / length, toHoop.y / length}
                            : Platform::Vector2{0.0F, 0.0F};
    if (std::abs(AngleBetween(toHoop, direction)) <= _gameConfig.MaxAngleForHoopZooming()) {
        StopZoom();
        _zooming = true;
        _cameraZoomingCoroutine = _coroutineRunner.StartCoroutine(CameraZoomInAtHoop());
    }
}

Platform::Routine GameState::CameraZoomInAtHoop() {
    _hoop->VirtualCamera().Priority = ZOOM_CAMERA_PRIORITY;
    _eventSystem.SetEnabled(false);
    Platform::Time::SetTimeScale(ZOOM_TIME_SCALE);
    co_await Platform::WaitForSecondsRealtime(ZOOM_REAL_SECONDS);
    Platform::Time::SetTimeScale(1.0F);
    _eventSystem.SetEnabled(true);
    _hoop->VirtualCamera().Priority = 0;
    _zooming = false;
}

void GameState::StopZoom() {
    if (_cameraZoomingCoroutine.IsValid()) {
        _coroutineRunner.StopCoroutine(std::exchange(_cameraZoomingCoroutine, {}));
    }
    // A zoom cut short must not leave the game in slow motion with the screen controls off.
    if (_zooming) {
        _zooming = false;
        Platform::Time::SetTimeScale(1.0F);
        _eventSystem.SetEnabled(true);
        if (_hoop != nullptr) {
            _hoop->VirtualCamera().Priority = 0;
        }
    }
}

void GameState::DisposeAll() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    if (_bot != nullptr) {
        _bot->Confused.Unsubscribe(std::exchange(_botConfusedToken, {}));
    }
    if (_player != nullptr) {
        _player->Confused.Unsubscribe(std::exchange(_playerConfusedToken, {}));
        _player->Ball().OnThrow.Unsubscribe(std::exchange(_throwToken, {}));
    }
    if (!_levelContext.IsTournament && _boosterTrigger != nullptr) {
        _boosterTrigger->Claimed.Unsubscribe(std::exchange(_boosterToken, {}));
    }
    if (_offerPopupView != nullptr) {
        _offerPopupView->DestroyInstance();
        _offerPopupView = nullptr;
        Pause::SetIsEnabled(false);
    }
    if (_offers) {
        _offers->StopAll();
    }
    if (_playerController) {
        _playerController->Dispose();
    }
    if (_botController) {
        _botController->Dispose();
    }
    if (_hoop != nullptr) {
        _hoop->Dispose();
        _hoop->OnBall.Unsubscribe(std::exchange(_hoopToken, {}));
    }
    if (_inGameGUI != nullptr) {
        // Disposed now, not at the end of the frame: its timers hold on to this level's offers.
        _inGameGUI->Dispose();
        _inGameGUI->DestroyInstance();
        _inGameGUI = nullptr;
    }
}

void GameState::GoToLoadState() {
    const int generation = _levelGeneration;
    _screenFader.FadeIn([this, generation] {
        if (generation == _levelGeneration) {
            _stateMachine->ChangeState<LoadLevelState, int>(0);
        }
    });
}

void GameState::Exit() {
    if (_fixedUpdateCoroutine.IsValid()) {
        _coroutineRunner.StopCoroutine(std::exchange(_fixedUpdateCoroutine, {}));
    }
    if (_endScreenDelay.IsValid()) {
        _coroutineRunner.StopCoroutine(std::exchange(_endScreenDelay, {}));
    }
    StopZoom();
    DisposeAll();
    if (_playground != nullptr) {
        Platform::GameObject::Destroy(*_playground);
        _playground = nullptr;
    }
    Add(_storage.MissionsStats.PlaytimeInSeconds, static_cast<int>(Platform::Time::Elapsed() - _startTime));
    _playerConfusedOnce = false;
    _botConfusedOnce = false;
    ++_levelGeneration;
    _sceneReady = false;
    // Screens still open belong to the scene being left.
    for (auto* view : std::initializer_list<DevUtilities::MVVM::ViewBase<>*>{
             _menuGUI, _scorePopupView, _winScreenView, _loseScreenView, _ticketsPopupView}) {
        if (view != nullptr) {
            view->DestroyInstance();
        }
    }
    _menuGUI = nullptr;
    _scorePopupView = nullptr;
    _winScreenView = nullptr;
    _loseScreenView = nullptr;
    _ticketsPopupView = nullptr;
    Pause::SetIsEnabled(false);
    ReleaseLevelObjects();
    _hoop = nullptr;
    _player = nullptr;
    _bot = nullptr;
    _boosterTrigger = nullptr;
    _offerType.reset();
    StateBase::Exit();
}

void GameState::ReleaseLevelObjects() {
    _playerController.reset();
    _botController.reset();
    _tension.reset();
    _input.reset();
    _offers.reset();
}

// ---- Screens around the duel ----

void GameState::OnWin() {
    _sdk.SendLevelCompleted();
    _storage.BlockOffers.SetValue(false);
    _soundPlayer.Play(_soundList.Victory());
    _storageHelper.IncreaseLevelIndex();
    auto& stats = _storage.MissionsStats;
    Add(stats.CompletedLevelsCount, 1);
    if (!_playerConfusedOnce) {
        Add(stats.DontGetHitFromBot, 1);
    }
    if (!_botConfusedOnce) {
        Add(stats.DontHitOponent, 1);
    }
    if (_levelContext.BotInfo.Balls->Value() == 0) {
        Add(stats.PassLevelBeforeBotScoresBall, 1);
    }
    _endScreenDelay = _coroutineRunner.DelayedAction(END_SCREEN_DELAY, [this] {
        _endScreenDelay = {};
        ShowWinScreen();
    });
}

void GameState::OnLose() {
    _sdk.SendLevelFailed();
    _soundPlayer.Play(_soundList.Lose());
    _endScreenDelay = _coroutineRunner.DelayedAction(END_SCREEN_DELAY, [this] {
        _endScreenDelay = {};
        ShowLoseScreen();
    });
}

}  // namespace Swishfall::GameStates

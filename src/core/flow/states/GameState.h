#pragma once

#include <memory>
#include <optional>

#include "core/match/bot/BotContext.h"
#include "core/match/game/LevelContext.h"
#include "devutilities/Event.h"
#include "devutilities/fsm/StateBase.h"
#include "meta/offers/OfferType.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"

namespace Platform {
class Engine;
class GameObject;
class IUIEventSystem;
class RandomGenerator;
class Scene;
class VirtualCamera;
}  // namespace Platform

namespace Swishfall::Services {
class GameConfig;
class GUIFactory;
class IScreenFader;
class SDK;
class Storage;
class VibrationService;
}  // namespace Swishfall::Services

namespace Swishfall::Helpers {
class MissionsService;
class StorageHelper;
}  // namespace Swishfall::Helpers

namespace Swishfall::AudioSystem {
class ISoundPlayer;
class SoundList;
}  // namespace Swishfall::AudioSystem

namespace Swishfall::Meta::Skins {
class SkinsConfig;
}

namespace Swishfall::Core::Basketball {
class Ball;
class Bot;
class BoosterTrigger;
class Hoop;
class Player;
}  // namespace Swishfall::Core::Basketball

namespace Swishfall::Core::Game {
class PlayerController;
class PlayerInput;
class TensionCalculator;
}  // namespace Swishfall::Core::Game

namespace Swishfall::Core::BotLogic {
class BotController;
}

namespace Swishfall::Core::Offers {
class OffersContainer;
}

namespace DevUtilities::Services {
class ICoroutineRunner;
}

namespace Swishfall::UI::Views {
class InGameScreenView;
class MenuScreenView;
class OfferPopupView;
class RvTicketsPopupView;
class ScorePopupView;
class WinScreenView;
class LoseScreenView;
}  // namespace Swishfall::UI::Views

namespace Swishfall::GameStates {

// What the duel state works with; all shared for the whole run and outliving the state.
struct GameStateServices {
    Platform::Engine* Engine = nullptr;
    const Services::GameConfig* GameConfig = nullptr;
    Services::IScreenFader* ScreenFader = nullptr;
    Services::Storage* Storage = nullptr;
    Services::GUIFactory* GuiFactory = nullptr;
    Helpers::StorageHelper* StorageHelper = nullptr;
    Services::VibrationService* VibrationService = nullptr;
    DevUtilities::Services::ICoroutineRunner* CoroutineRunner = nullptr;
    Platform::IUIEventSystem* EventSystem = nullptr;
    Services::SDK* Sdk = nullptr;
    Helpers::MissionsService* MissionsService = nullptr;
    AudioSystem::ISoundPlayer* SoundPlayer = nullptr;
    const AudioSystem::SoundList* SoundList = nullptr;
    const Meta::Skins::SkinsConfig* SkinsConfig = nullptr;
    Platform::RandomGenerator* Random = nullptr;
};

// One duel level: loads the duel scene, wires its objects, shows the menu over the idle playground, runs
// the duel from the start tap to three balls, then the win or lose screen and the way to the next level.
// The same object serves every level.
class GameState : public DevUtilities::FSM::StateBase<int> {
public:
    static constexpr float END_SCREEN_DELAY = 1.2F;
    static constexpr int LEVEL_REWARD = 50;
    static constexpr float ZOOM_TIME_SCALE = 0.25F;
    static constexpr float ZOOM_REAL_SECONDS = 2.0F;
    static constexpr int ZOOM_CAMERA_PRIORITY = 10;

    GameState(DevUtilities::FSM::IStateMachine* stateMachine, const GameStateServices& services);
    ~GameState() override;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    void Enter(int payload) override;
    void Exit() override;

    void StartGame();
    void ActivateBooster();
    void DisposeAll();
    void GoToLoadState();

    // What a driver or a test reads of the running level; null or false between levels.
    bool IsSceneReady() const { return _sceneReady; }
    bool IsLevelRunning() const { return _isLevelRunning; }
    const Core::Game::LevelContext* LevelContext() const { return _sceneReady ? &_levelContext : nullptr; }
    Core::Basketball::Player* Player() const { return _player; }
    Core::Basketball::Bot* Bot() const { return _bot; }
    Core::Basketball::Hoop* Hoop() const { return _hoop; }
    const Core::Game::PlayerInput* Input() const { return _input.get(); }
    const Core::Game::PlayerController* Controller() const { return _playerController.get(); }
    Core::Basketball::BoosterTrigger* BoosterTrigger() const { return _boosterTrigger; }
    Core::Offers::OffersContainer* Offers() const { return _offers.get(); }
    std::optional<Core::Offers::OfferType> OfferedBooster() const { return _offerType; }
    UI::Views::InGameScreenView* InGameScreen() const { return _inGameGUI; }
    UI::Views::MenuScreenView* MenuScreen() const { return _menuGUI; }
    UI::Views::ScorePopupView* ScorePopup() const { return _scorePopupView; }
    UI::Views::OfferPopupView* OfferPopup() const { return _offerPopupView; }
    UI::Views::WinScreenView* WinScreen() const { return _winScreenView; }
    UI::Views::LoseScreenView* LoseScreen() const { return _loseScreenView; }
    UI::Views::RvTicketsPopupView* TicketsPopup() const { return _ticketsPopupView; }

protected:
    virtual void CreateGUI();
    virtual Core::Game::LevelContext CreateLevelContext();
    virtual Platform::GameObject& CreatePlayground();
    virtual void OnWin();
    virtual void OnLose();
    virtual void ShowLoseScreen();

    void CreateInGameGUI();
    void HandleMenuGUI();
    void ShowScorePopup();
    void ShowLoseScreen(std::function<void()> onSkip);

private:
    void OnSceneLoaded();
    void OnFixedUpdate();
    void OnHoopBall(Core::Basketball::Ball& ball);
    void OnPlayerConfused();
    void OnBotConfused();
    void OnPlayerBallThrowed(Platform::Vector2 position, Platform::Vector2 direction);
    void OnBoosterClaimed();
    void ShowOfferedBoosterOnPickup();
    void OnOfferResult(bool take);
    void ShowWinScreen();
    void StopZoom();
    Platform::Routine CameraZoomInAtHoop();
    void ReleaseLevelObjects();

    GameStateServices _services;
    Platform::Engine& _engine;
    const Services::GameConfig& _gameConfig;
    Services::SDK& _sdk;
    Services::Storage& _storage;
    Services::GUIFactory& _guiFactory;
    DevUtilities::Services::ICoroutineRunner& _coroutineRunner;
    Platform::IUIEventSystem& _eventSystem;
    Platform::RoutineHandle _fixedUpdateCoroutine;
    Core::Game::LevelContext _levelContext;
    Services::IScreenFader& _screenFader;
    Core::Basketball::Hoop* _hoop = nullptr;
    std::unique_ptr<Core::Game::PlayerInput> _input;
    std::unique_ptr<Core::Game::TensionCalculator> _tension;
    std::unique_ptr<Core::Game::PlayerController> _playerController;
    Core::BotLogic::BotContext _botContext;
    std::unique_ptr<Core::BotLogic::BotController> _botController;
    std::unique_ptr<Core::Offers::OffersContainer> _offers;
    UI::Views::InGameScreenView* _inGameGUI = nullptr;
    UI::Views::MenuScreenView* _menuGUI = nullptr;
    UI::Views::ScorePopupView* _scorePopupView = nullptr;
    UI::Views::WinScreenView* _winScreenView = nullptr;
    UI::Views::LoseScreenView* _loseScreenView = nullptr;
    UI::Views::RvTicketsPopupView* _ticketsPopupView = nullptr;
    Platform::GameObject* _playground = nullptr;
    Platform::Scene* _scene = nullptr;
    Helpers::StorageHelper& _storageHelper;
    Services::VibrationService& _vibrationService;
    Helpers::MissionsService& _missionsService;
    double _startTime = 0.0;
    Core::Basketball::Bot* _bot = nullptr;
    Core::Basketball::Player* _player = nullptr;
    bool _playerConfusedOnce = false;
    bool _botConfusedOnce = false;
    Platform::RoutineHandle _cameraZoomingCoroutine;
    bool _zooming = false;
    AudioSystem::ISoundPlayer& _soundPlayer;
    const AudioSystem::SoundList& _soundList;
    Core::Basketball::BoosterTrigger* _boosterTrigger = nullptr;
    std::optional<Core::Offers::OfferType> _offerType;
    const Meta::Skins::SkinsConfig& _skinsConfig;
    Platform::VirtualCamera* _virtualCamera = nullptr;
    double _hoopDetectionBlockEndTime = 0.0;
    UI::Views::OfferPopupView* _offerPopupView = nullptr;
    bool _isLevelRunning = false;

    // Loads, delayed screens and popup answers of a level that has been left are dropped.
    int _levelGeneration = 0;
    bool _sceneReady = false;
    bool _disposed = true;
    Platform::RoutineHandle _endScreenDelay;
    DevUtilities::EventToken _hoopToken;
    DevUtilities::EventToken _playerConfusedToken;
    DevUtilities::EventToken _botConfusedToken;
    DevUtilities::EventToken _throwToken;
    DevUtilities::EventToken _boosterToken;
};

}  // namespace Swishfall::GameStates

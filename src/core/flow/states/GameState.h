#pragma once

#include <memory>
#include <optional>

#include "core/flow/states/GameLevel.h"
#include "core/match/game/LevelContext.h"
#include "devutilities/Event.h"
#include "devutilities/fsm/StateBase.h"
#include "meta/gui/GUIFactory.h"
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
class GUIHelper;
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
class BonusLevelPopupView;
class InGameScreenView;
class MenuScreenView;
class MissionsScreenView;
class MissionsUnlockedPopupView;
class NamePopupView;
class PlayerInfoScreenView;
class TournamentUnlockedPopupView;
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
    Helpers::GUIHelper* GuiHelper = nullptr;
};

// One duel level: loads the duel scene, wires its objects, shows the menu over the idle playground, runs
// the duel from the start tap to three balls, then the win or lose screen and the way to the next level.
// The same object serves every level; what lives for one level is its GameLevel, made on entering and
// destroyed on leaving. A state that plays a variant of the duel derives from this one and overrides the
// level record, the playground, the screens and the end of the game.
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
    // Leaves this level for the tournament's current game: fades in, then closes the menu, ends the duel and
    // changes to the tournament state. The menu's tournament button and the tournament-unlocked popup's
    // agree run it; a level left meanwhile drops it.
    void EnterTournament();

    // From entering a level to leaving it.
    bool IsEntered() const { return _level != nullptr; }
    // What a driver or a test reads of the running level; null or false between levels.
    bool IsSceneReady() const { return _level && _level->SceneReady; }
    bool IsLevelRunning() const { return _isLevelRunning; }
    const Core::Game::LevelContext* LevelContext() const { return IsSceneReady() ? &_levelContext : nullptr; }
    Core::Basketball::Player* Player() const;
    Core::Basketball::Bot* Bot() const;
    Core::Basketball::Hoop* Hoop() const;
    const Core::Game::PlayerInput* Input() const;
    const Core::Game::PlayerController* Controller() const;
    Core::Basketball::BoosterTrigger* BoosterTrigger() const;
    Core::Offers::OffersContainer* Offers() const;
    std::optional<Core::Offers::OfferType> OfferedBooster() const;
    UI::Views::InGameScreenView* InGameScreen() const;
    UI::Views::MenuScreenView* MenuScreen() const;
    UI::Views::ScorePopupView* ScorePopup() const;
    UI::Views::OfferPopupView* OfferPopup() const;
    UI::Views::WinScreenView* WinScreen() const;
    UI::Views::LoseScreenView* LoseScreen() const;
    UI::Views::RvTicketsPopupView* TicketsPopup() const;
    UI::Views::BonusLevelPopupView* BonusLevelPopup() const;
    UI::Views::MissionsScreenView* MissionsScreen() const;
    UI::Views::NamePopupView* NamePopup() const;
    UI::Views::PlayerInfoScreenView* PlayerInfoScreen() const;
    UI::Views::MissionsUnlockedPopupView* MissionsUnlockedPopup() const;
    UI::Views::TournamentUnlockedPopupView* TournamentUnlockPopup() const;

protected:
    // The extension points, called in this order over a level: the record when entering, the playground and
    // the screens once the scene has loaded, then the end of the game.
    virtual Core::Game::LevelContext CreateLevelContext();
    // The scene the state plays in, and the wiring of its objects once it has loaded.
    virtual int SceneIndex() const;
    virtual void OnSceneLoaded();
    virtual Platform::GameObject& CreatePlayground();
    virtual void CreateGUI();
    virtual void OnWin();
    virtual void OnLose();
    virtual void ShowLoseScreen();

    void CreateInGameGUI();
    void HandleMenuGUI();
    // After a change of language: the screens that the settings panel shows over build again in place,
    // since a screen takes its texts when it is built. The popups cover the panel, so none is open then.
    virtual void RebuildScreensForLanguage();
    void ShowMissionsScreen();
    void ShowScorePopup();
    // The lose screen whose skip runs `onSkip`; its restart goes back to the load state.
    void ShowLoseScreen(std::function<void()> onSkip);

    // The level being played; null between leaving one and entering the next.
    GameLevel* Level() const { return _level.get(); }
    // Whether the level `levelId` is still the one being played, for callbacks that may arrive late.
    bool IsCurrentLevel(int levelId) const { return _level && _level->Id() == levelId; }
    // A screen made by the factory that closes with the level, unless it is closed first.
    template <typename T>
    T& OpenLevelScreen() {
        T& view = _guiFactory.CreateView<T>();
        if (_level) {
            _level->CloseWithLevel(view);
        }
        return view;
    }

    GameStateServices _services;
    Platform::Engine& _engine;
    const Services::GameConfig& _gameConfig;
    Services::SDK& _sdk;
    Services::Storage& _storage;
    Services::GUIFactory& _guiFactory;
    DevUtilities::Services::ICoroutineRunner& _coroutineRunner;
    Platform::IUIEventSystem& _eventSystem;
    Core::Game::LevelContext _levelContext;
    Services::IScreenFader& _screenFader;
    Helpers::StorageHelper& _storageHelper;
    Services::VibrationService& _vibrationService;
    Helpers::MissionsService& _missionsService;
    AudioSystem::ISoundPlayer& _soundPlayer;
    const AudioSystem::SoundList& _soundList;
    const Meta::Skins::SkinsConfig& _skinsConfig;
    Helpers::GUIHelper& _guiHelper;
    bool _isLevelRunning = false;
    bool _playerConfusedOnce = false;
    bool _botConfusedOnce = false;

private:
    void OnFixedUpdate();
    void OnHoopBall(Core::Basketball::Ball& ball);
    void OnPlayerConfused();
    void OnBotConfused();
    void OnPlayerBallThrowed(Platform::Vector2 position, Platform::Vector2 direction);
    void OnBoosterClaimed();
    void ShowOfferedBoosterOnPickup();
    void OnOfferResult(bool take);
    void ShowWinScreen();
    // The offer of the bonus level after every fourth won level; its answer leads on from the win.
    void ShowBonusLevelPopup();
    Platform::Routine CameraZoomInAtHoop();

    // Adds the running duel's time to the play time, once; a visit that started no duel adds nothing.
    void CountPlayTime();

    // A game time that carries over from level to level.
    double _hoopDetectionBlockEndTime = 0.0;
    // Numbers the levels, so that an answer for one that has been left is dropped.
    int _levelGeneration = 0;
    DevUtilities::ScopedSubscription _languageChanged;
    std::unique_ptr<GameLevel> _level;
};

}  // namespace Swishfall::GameStates

/*
 * Runs one timed bonus visit at a time, from an asynchronous scene load to the fade that leads
 * back to the ladder. Enter makes a Visit and starts the load; OnSceneLoaded wires hoops, x2 zone,
 * controller, timer and overlay to it. Hits then pass through HandleHoop into the score and the
 * coins until the timer completes, and Unwire and Exit take the wiring apart. The load and fade
 * callbacks carry the visit's number, so one that arrives late cannot touch a newer visit.
 */
#include "core/flow/states/BonusLevelState.h"

#include <vector>

#include "core/flow/states/LoadLevelState.h"
#include "core/match/Constants.h"
#include "core/match/Pause.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/UnitSkinsSetter.h"
#include "core/match/bonus/BonusLevelPlayer.h"
#include "core/match/bonus/BonusLevelSceneContext.h"
#include "core/match/game/BonusLevelPlayerController.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/services/VibrationService.h"
#include "devutilities/ComponentSubscription.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "devutilities/extensions/SceneExtensions.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "devutilities/services/ScopedRoutine.h"
#include "devutilities/variables/Balance.h"
#include "meta/config/GameConfig.h"
#include "meta/gui/GUIFactory.h"
#include "meta/gui/IScreenFader.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "toolkit/SDK.h"
#include "ui/screens/bonus/BonusLevelScreenView.h"

namespace Swishfall::GameStates {

using Core::BonusLevel::BonusLevelPlayer;
using Core::BonusLevel::BonusLevelSceneContext;

// One visit of the gallery: the scene objects by handle (the scene may go first), the plain objects that
// drive the player, the wiring to the state and the overlay. Destroying it is the visit's whole teardown.
struct BonusLevelState::Visit {
    explicit Visit(int id) : Id(id) {}
    // Stops the physics step and the handlers first, so that none of them runs while the rest is
    // taken down. After Unwire, Wired is false and the controller is not disposed a second time;
    // this path serves a visit destroyed without Exit.
    ~Visit() {
        FixedUpdate.Reset();
        Subscriptions.clear();
        // A visit left still playing lets go of the player, unless the scene has taken it already.
        if (Wired && Controller && Player.IsAlive()) {
            Controller->Dispose();
        }
        if (UI::Views::BonusLevelScreenView* screen = Screen.Get()) {
            // Let go of the state's timer and score now, not at the end of the frame: at shutdown the
            // screen's canvas outlives the state.
            screen->Dispose();
            screen->DestroyInstance();
        }
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    // Looks the scene up by handle on each call and keeps no pointer, because the scene can be
    // unloaded while the visit still exists. Gives null without an engine, before the load has
    // finished or once the scene is gone.
    Platform::Scene* Scene() const {
        Platform::Engine* engine = Platform::Engine::TryCurrent();
        if (engine == nullptr || SceneHandle == 0) {
            return nullptr;
        }
        for (Platform::Scene* scene : engine->Scenes().LoadedScenes()) {
            if (scene->Handle() == SceneHandle) {
                return scene;
            }
        }
        return nullptr;
    }

    int Id;
    int SceneHandle = 0;
    // Set at the very end of OnSceneLoaded and kept until the visit goes, so it stays true through
    // the closing fade.
    bool SceneReady = false;
    // True from the moment the hoop and trigger handlers are in place until Unwire. It decides
    // whether there is anything left to take apart.
    bool Wired = false;
    // Set by the first timer completion, so that a further one during the fade does not report the
    // level or show the ad again.
    bool Ending = false;
    Platform::ComponentHandle<BonusLevelSceneContext> Context;
    Platform::ComponentHandle<BonusLevelPlayer> Player;
    // In the order they are made; they go in the reverse one, the controller before what it uses.
    std::unique_ptr<Core::Game::PlayerInput> Input;
    std::unique_ptr<Core::Game::TensionCalculator> Tension;
    std::unique_ptr<Core::Game::BonusLevelPlayerController> Controller;
    std::vector<DevUtilities::ComponentSubscription> Subscriptions;
    DevUtilities::Services::ScopedRoutine FixedUpdate;
    Platform::ComponentHandle<UI::Views::BonusLevelScreenView> Screen;
};

BonusLevelState::BonusLevelState(DevUtilities::FSM::IStateMachine* stateMachine,
                                 const GameStateServices& services)
    : StateBase(stateMachine), _services(services), _timer(*services.CoroutineRunner) {
    // One subscription serves every visit, as the timer belongs to the state. OnTimerComplete
    // therefore checks for itself that a visit is being played.
    _timerComplete = _timer.OnComplete.SubscribeScoped([this] { OnTimerComplete(); });
}

// The members then go in reverse order, so the visit, declared last, is destroyed while the timer
// and score given to its screen still exist.
BonusLevelState::~BonusLevelState() {
    _timer.Stop();
}

bool BonusLevelState::IsSceneReady() const {
    return _visit && _visit->SceneReady;
}

bool BonusLevelState::IsCounting() const {
    return _visit && _visit->Wired;
}

BonusLevelPlayer* BonusLevelState::Player() const {
    return _visit ? _visit->Player.Get() : nullptr;
}

BonusLevelSceneContext* BonusLevelState::Context() const {
    return _visit ? _visit->Context.Get() : nullptr;
}

UI::Views::BonusLevelScreenView* BonusLevelState::Screen() const {
    return _visit ? _visit->Screen.Get() : nullptr;
}

void BonusLevelState::Enter(int payload) {
    StateBase::Enter(payload);
    _services.Sdk->ShowInter("enter_bonus_level");
    // Numbers start at 1 and grow with each visit. If visit 1 is left before its scene has loaded
    // and the state is entered again, the callback of visit 1 finds number 2 and does nothing.
    _visit = std::make_unique<Visit>(++_visitGeneration);
    const int visitId = _visit->Id;
    _services.Engine->Scenes().LoadSceneAsync(Constants::BONUS_LEVEL_SCENE_INDEX,
                                              Platform::LoadSceneMode::Single, [this, visitId] {
                                                  if (_visit && _visit->Id == visitId) {
                                                      OnSceneLoaded();
                                                  }
                                              });
}

// Runs only for the visit that asked for the load. The order matters: the scene objects are
// initialized, then handlers attached, then the controller started, and the screen is uncovered
// last.
void BonusLevelState::OnSceneLoaded() {
    using DevUtilities::Extensions::FindComponentOfType;
    Visit& visit = *_visit;
    Platform::Scene& scene = _services.Engine->Scenes().GetActiveScene();
    visit.SceneHandle = scene.Handle();
    auto* context = FindComponentOfType<BonusLevelSceneContext>(scene);
    auto* player = FindComponentOfType<BonusLevelPlayer>(scene);
    if (context == nullptr || player == nullptr) {
        // Nothing to play on: back to the ladder rather than a covered screen that never lifts.
        Platform::Log::Error("The bonus level scene has no scene context or no bonus-level player");
        BackToLadder();
        return;
    }
    visit.Context = context;
    visit.Player = player;
    // The state outlives its visits, so the score and the x2 flag left by the previous one are
    // cleared here.
    _score.SetValue(0);
    _got2X = false;
    context->ShowX2Armed(false);
    if (auto* skins = player->Owner().GetComponentInChildren<Core::Basketball::UnitSkinsSetter>(true)) {
        _services.StorageHelper->SetPlayerSkins(*skins);
    }
    player->Ball().Initialize(player, _services.SoundPlayer, _services.SoundList, _services.VibrationService);
    player->Initialize(*_services.CoroutineRunner, _services.SoundPlayer, _services.SoundList,
                       _services.VibrationService);
    // The nets swing for every copy, the ones the pool adds later too.
    auto initializeHoops = [context, player] {
        // The player's list holds the copies; its main ball is added separately so that the nets
        // know it too.
        std::vector<Core::Basketball::Ball*> balls = player->Balls();
        balls.push_back(&player->Ball());
        context->X3Hoop().Initialize(balls);
        context->X10Hoop().Initialize(balls);
    };
    // Covers the balls that exist now; the OnBallCreated handler below repeats it with the full
    // list for each later one.
    initializeHoops();
    visit.Subscriptions.emplace_back(context->X2Trigger(), context->X2Trigger().TriggerEnter,
                                     [this](DevUtilities::Components::TriggerDispatcher3D&,
                                            Platform::Collider& other) { OnX2TriggerEnter(other); });
    visit.Subscriptions.emplace_back(context->X3Hoop(), context->X3Hoop().OnBall,
                                     [this](Core::Basketball::Ball&) { OnX3Hoop(); });
    visit.Subscriptions.emplace_back(context->X10Hoop(), context->X10Hoop().OnBall,
                                     [this](Core::Basketball::Ball&) { OnX10Hoop(); });
    visit.Subscriptions.emplace_back(*player, player->OnBallCreated,
                                     [initializeHoops, this](Core::Basketball::Ball&) {
                                         // Once Unwire has begun, a new copy must not be handed to
                                         // the nets again.
                                         if (IsCounting()) {
                                             initializeHoops();
                                         }
                                     });
    // Set before the controller starts, so that a ball created during OnStartGame already passes
    // the check in the handler above.
    visit.Wired = true;

    visit.Input =
        std::make_unique<Core::Game::PlayerInput>(*_services.CoroutineRunner, *_services.EventSystem);
    visit.Tension = std::make_unique<Core::Game::TensionCalculator>(*visit.Input, *_services.GameConfig);
    // Works on the input and tension objects by reference, so both have to be made first and
    // outlive it.
    visit.Controller = std::make_unique<Core::Game::BonusLevelPlayerController>(
        *_services.GameConfig, *player, *visit.Input, *visit.Tension);
    // Started before the overlay is built, so the view model receives a timer that is already
    // running.
    _timer.Start(_services.GameConfig->BonusLevelDurationSeconds());
    auto& screen = _services.GuiFactory->CreateView<UI::Views::BonusLevelScreenView>();
    visit.Screen = screen;
    screen.Initialize(
        std::make_shared<UI::ViewModels::BonusLevelScreenViewModel>(*_services.Storage, _timer, _score));
    visit.Controller->OnStartGame();
    visit.FixedUpdate = {*_services.CoroutineRunner,
                         _services.CoroutineRunner->OnFixedUpdate([this] { OnFixedUpdate(); })};
    visit.SceneReady = true;
    _services.Sdk->SendLevelStart(1, 1, 0, "bonus");
    // Comes after the overlay and the wiring, so the player first sees a scene that is ready to
    // play.
    _services.ScreenFader->FadeOut();
}

// Boot switches the engine's automatic simulation off, so the balls here move through this step.
// While the game is paused it is skipped and the physics stands still.
void BonusLevelState::OnFixedUpdate() {
    Platform::Scene* scene = _visit ? _visit->Scene() : nullptr;
    if (!Pause::IsEnabled() && scene != nullptr) {
        scene->Physics().Simulate(Platform::Time::FixedDeltaTime());
    }
}

// Colliders without a ball are ignored. The flag belongs to the visit and not to the ball that set
// it: the next hit on either hoop uses it up, and passing the zone twice before a hit still only
// doubles.
void BonusLevelState::OnX2TriggerEnter(Platform::Collider& collider) {
    if (collider.Owner().GetComponent<Core::Basketball::Ball>() == nullptr) {
        return;
    }
    _got2X = true;
    if (BonusLevelSceneContext* context = Context()) {
        context->ShowX2Armed(true);
    }
}

void BonusLevelState::OnX3Hoop() {
    HandleHoop(X3_HOOP_SCORE);
    if (BonusLevelSceneContext* context = Context()) {
        context->X3Hoop().PlayFx();
    }
}

void BonusLevelState::OnX10Hoop() {
    HandleHoop(X10_HOOP_SCORE);
    if (BonusLevelSceneContext* context = Context()) {
        context->X10Hoop().PlayFx();
    }
}

// Adds the points to the visit's score and to the stored coins at once, so leaving early loses
// nothing. With x2 armed, a hit on the 3-point hoop gives 3 * 2 = 6; the next one gives 3 again
// unless the zone is passed in between.
void BonusLevelState::HandleHoop(int hoopScore) {
    const int points = _got2X ? hoopScore * 2 : hoopScore;
    _score.SetValue(DevUtilities::ScriptableVariables::AddToBalance(_score.Value(), points));
    // This form changes the property in place, while the one above returns the new value. The
    // change also reaches the coin watcher set up by boot, which counts it as collected coins.
    DevUtilities::ScriptableVariables::AddToBalance(_services.Storage->CoinsAmount, points);
    _services.VibrationService->Play(Services::VibrationService::Vibration::Medium);
    _services.SoundPlayer->Play(_services.SoundList->PlayerBallInBasket());
    // One pass through the zone pays for one hit.
    _got2X = false;
    if (BonusLevelSceneContext* context = Context()) {
        context->ShowX2Armed(false);
    }
}

void BonusLevelState::OnTimerComplete() {
    // The timer can complete with no visit, with one that is already unwired or with one already
    // ending; none of these may start another fade.
    if (!_visit || !_visit->Wired || _visit->Ending) {
        return;
    }
    _visit->Ending = true;
    _services.Sdk->SendLevelCompleted();
    _services.Sdk->ShowInter("exit_bonus_level");
    const int visitId = _visit->Id;
    _services.ScreenFader->FadeIn([this, visitId] {
        // The fade takes time, and the visit may have been left or replaced before it ends. Until
        // this point the hoops still count.
        if (_visit && _visit->Id == visitId) {
            // Exit calls Unwire again, which then finds nothing wired and returns.
            Unwire();
            _stateMachine->ChangeState<LoadLevelState, int>(0);
        }
    });
}

void BonusLevelState::Unwire() {
    if (!_visit || !_visit->Wired) {
        return;
    }
    Visit& visit = *_visit;
    // Cleared first, so that a call arriving while the parts are being disposed sees the visit as
    // no longer counting.
    visit.Wired = false;
    visit.Subscriptions.clear();
    if (visit.Controller) {
        visit.Controller->Dispose();
    }
    if (BonusLevelSceneContext* context = visit.Context.Get()) {
        // The nets let go of the copies before the pool's dispose destroys the idle ones.
        context->X3Hoop().Initialize({});
        context->X3Hoop().Dispose();
        context->X10Hoop().Initialize({});
        context->X10Hoop().Dispose();
    }
    visit.FixedUpdate.Reset();
}

// The way out when the scene lacks its context or player. Nothing has been wired at that point, so
// there is no Unwire here. Number 0 stands for no visit and matches none, as real ones start at 1.
void BonusLevelState::BackToLadder() {
    const int visitId = _visit ? _visit->Id : 0;
    _services.ScreenFader->FadeIn([this, visitId] {
        if (_visit && _visit->Id == visitId) {
            _stateMachine->ChangeState<LoadLevelState, int>(0);
        }
    });
}

// Counts a play on every leave, however the visit ended. The timer is stopped before the visit
// goes, since it belongs to the state and would otherwise run on into the next one.
void BonusLevelState::Exit() {
    DevUtilities::ScriptableVariables::AddToBalance(_services.Storage->MissionsStats.BonusLevelPlaysCount, 1);
    _timer.Stop();
    Unwire();
    _visit.reset();
    StateBase::Exit();
}

}  // namespace Swishfall::GameStates

/*
 * Wires the tutorial scene once it has loaded and carries the player from guided throws to one
 * free goal. The guided part is driven by a sub-state machine; its exit event starts the free
 * phase, and the first ball through the hoop then ends the lesson and fades into the regular level
 * loading. Both phases share one wiring object, owned by the level and reached here through a
 * plain pointer that is valid only as long as that level. A per-frame callback keeps the hand and
 * the target marker in step with the phase, the sub-state and the finger.
 */
#include "core/flow/states/TutorialState.h"

#include <cmath>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/flow/states/LoadLevelState.h"
#include "core/match/Constants.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/UnitSkinsSetter.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/helpers/BallForceHelper.h"
#include "core/match/services/VibrationService.h"
#include "core/match/tutorial/AimingState.h"
#include "core/match/tutorial/DragHint.h"
#include "core/match/tutorial/FreeFlyBallState.h"
#include "core/match/tutorial/HintPanel.h"
#include "core/match/tutorial/HoldState.h"
#include "core/match/tutorial/PositionMarker.h"
#include "core/match/tutorial/ReleaseTouchState.h"
#include "core/match/tutorial/ReloadState.h"
#include "core/match/tutorial/TutorialPlayerController.h"
#include "core/match/tutorial/TutorialPointer.h"
#include "core/match/tutorial/TutorialTexts.h"
#include "core/match/tutorial/TutorialThrowPositionsProvider.h"
#include "devutilities/ComponentSubscription.h"
#include "devutilities/extensions/SceneExtensions.h"
#include "devutilities/fsm/StateMachine.h"
#include "devutilities/fsm/TypeName.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "devutilities/services/ScopedRoutine.h"
#include "meta/gui/IScreenFader.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace Swishfall::GameStates {

using namespace Core::Tutorial;

// Everything the tutorial wires up for one visit, in the order it is made; it goes in the reverse one, so
// what subscribes goes before what it subscribes to.
struct TutorialState::Wiring {
    // These five plain pointers are components found in the scene, not owned here. Hand may be
    // null, as the tutorial runs without it; the other four are checked before the wiring is made.
    Core::Basketball::Player* Player = nullptr;
    Core::Basketball::Hoop* Hoop = nullptr;
    TutorialPointer* Pointer = nullptr;
    PositionMarker* Marker = nullptr;
    DragHint* Hand = nullptr;
    std::unique_ptr<HintPanel> Hint;
    std::unique_ptr<Core::Game::PlayerInput> Input;
    std::unique_ptr<Core::Game::TensionCalculator> Tension;
    std::unique_ptr<Helpers::BallForceHelper> ForceHelper;
    std::unique_ptr<DevUtilities::FSM::StateMachine> SubStates;
    // Points into SubStates, which owns the registered states, as do the two pointers below; they
    // are valid only as long as the machine.
    ReloadState* Reload = nullptr;
    HoldState* Hold = nullptr;
    AimingState* Aiming = nullptr;
    std::unique_ptr<TutorialPlayerController> Controller;
    DevUtilities::ComponentSubscription Confetti;
    // Goal and Throws stay empty until the free phase begins, while Confetti is subscribed from
    // the start and serves both phases.
    DevUtilities::ComponentSubscription Goal;
    DevUtilities::ComponentSubscription Throws;
    DevUtilities::Services::ScopedRoutine EndDelay;
    DevUtilities::Services::ScopedRoutine Frame;
    Phase Current = Phase::Guided;
    int FreeThrows = 0;

    ~Wiring() {
        // The sub-state in progress lets go of the input before the input goes.
        if (SubStates) {
            // The exit handler starts the free phase, so it is removed first; otherwise tearing
            // down in the middle of the guided phase would set up new parts on a wiring that is
            // going away.
            SubStates->OnExit.Clear();
            SubStates->Exit();
        }
    }
};

TutorialState::TutorialState(DevUtilities::FSM::IStateMachine* stateMachine,
                             const GameStateServices& services)
    : GameState(stateMachine, services) {}

TutorialState::~TutorialState() = default;

Core::Game::LevelContext TutorialState::CreateLevelContext() {
    // The lesson needs no stored progress, so the context stays at its defaults.
    return {};
}

int TutorialState::SceneIndex() const {
    return Constants::TUTORIAL_SCENE_INDEX;
}

TutorialState::Wiring* TutorialState::CurrentWiring() const {
    // The level owns the wiring, so without a level the pointer must not be followed. The getters
    // go through here and answer null, zero or empty instead.
    return Level() != nullptr ? _wiring : nullptr;
}

TutorialState::Phase TutorialState::CurrentPhase() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->Current : Phase::Loading;
}

std::string TutorialState::SubStateName() const {
    const Wiring* wiring = CurrentWiring();
    if (wiring == nullptr || wiring->SubStates == nullptr || wiring->SubStates->CurrentState() == nullptr) {
        return {};
    }
    // Bound as a reference because typeid gives the actual sub-state class only for an object, not
    // for a pointer to it.
    const DevUtilities::FSM::IExitableState& current = *wiring->SubStates->CurrentState();
    return DevUtilities::FSM::ShortTypeName(typeid(current));
}

int TutorialState::PointIndex() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr && wiring->Current == Phase::Guided ? wiring->Reload->PositionIndex() : -1;
}

HintPanel* TutorialState::Hint() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->Hint.get() : nullptr;
}

TutorialPointer* TutorialState::Pointer() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->Pointer : nullptr;
}

PositionMarker* TutorialState::Marker() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->Marker : nullptr;
}

DragHint* TutorialState::Hand() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->Hand : nullptr;
}

Core::Basketball::Player* TutorialState::TutorialPlayer() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->Player : nullptr;
}

Core::Basketball::Hoop* TutorialState::TutorialHoop() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->Hoop : nullptr;
}

const Core::Game::PlayerInput* TutorialState::TutorialInput() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->Input.get() : nullptr;
}

std::optional<Platform::Vector2> TutorialState::GuidedTarget() const {
    const Wiring* wiring = CurrentWiring();
    if (wiring == nullptr || wiring->Current != Phase::Guided) {
        return std::nullopt;
    }
    // While holding, the target comes from the sub-state itself, so the answer does not depend on
    // the marker having been placed yet. In the other sub-states an active marker is what tells
    // that a target is set.
    if (wiring->SubStates->CurrentState() == wiring->Hold) {
        return wiring->Hold->Target();
    }
    if (wiring->Marker->IsActive()) {
        return wiring->Marker->Position();
    }
    return std::nullopt;
}

int TutorialState::FreeThrows() const {
    const Wiring* wiring = CurrentWiring();
    return wiring != nullptr ? wiring->FreeThrows : 0;
}

void TutorialState::OnSceneLoaded() {
    using DevUtilities::Extensions::FindComponentOfType;
    using DevUtilities::Extensions::FindComponentsOfType;
    GameLevel& level = *Level();
    Platform::Scene& scene = _engine.Scenes().GetActiveScene();
    level.SetScene(scene);

    auto* player = FindComponentOfType<Core::Basketball::Player>(scene);
    auto* hoop = FindComponentOfType<Core::Basketball::Hoop>(scene);
    auto* pointer =
        player != nullptr ? player->Owner().GetComponentInChildren<TutorialPointer>(true) : nullptr;
    const std::vector<PositionMarker*> markers = FindComponentsOfType<PositionMarker>(scene, true);
    PositionMarker* marker = markers.empty() ? nullptr : markers.front();
    TutorialThrowPositionsProvider* positions = FindComponentOfType<TutorialThrowPositionsProvider>(scene);
    Platform::UI::Text* text = nullptr;
    for (Platform::UI::Text* found : FindComponentsOfType<Platform::UI::Text>(scene, true)) {
        // The scene may hold several texts, so the hint is picked by its object's name; the first
        // match wins.
        if (found->Owner().Name() == "tutorial_text") {
            text = found;
            break;
        }
    }
    const std::vector<DragHint*> hands = FindComponentsOfType<DragHint>(scene, true);
    DragHint* hand = hands.empty() ? nullptr : hands.front();
    // The hand is left out of this check because ShowHand copes without one. Returning here leaves
    // _wiring null, so CurrentPhase() goes on answering Loading.
    if (player == nullptr || hoop == nullptr || pointer == nullptr || marker == nullptr ||
        positions == nullptr || text == nullptr) {
        Platform::Log::Error(
            "The tutorial scene lacks its player, hoop, pointer, marker, points or hint text");
        return;
    }

    auto owned = std::make_unique<Wiring>();
    Wiring& w = *owned;
    // The level takes ownership and hands back a reference, so the wiring goes with the level and
    // is never deleted here.
    _wiring = &level.Keep(std::move(owned));

    // Without gravity a guided ball flies straight at its target.
    _gravity = scene.Physics().Gravity();
    // Has to follow the save above: StartFreePhase puts _gravity back, and a value read after this
    // line would be zero.
    scene.Physics().SetGravity(Platform::Vector3::Zero());

    w.Player = player;
    player->Ball().Initialize(player, &_soundPlayer, &_soundList, &_vibrationService);
    player->Initialize(_coroutineRunner);
    if (auto* skins = player->Owner().GetComponentInChildren<Core::Basketball::UnitSkinsSetter>(true)) {
        _storageHelper.SetPlayerSkins(*skins);
    }
    w.Hoop = hoop;
    hoop->Initialize({&player->Ball()});
    // The guided balls fly through the hoop's parts; the free phase gives them back.
    for (Platform::Collider* collider : hoop->Owner().GetComponentsInChildren<Platform::Collider>(true)) {
        collider->SetEnabled(false);
    }

    w.Pointer = pointer;
    pointer->SetActive(false);
    w.Marker = marker;
    marker->SetActive(false);
    player->SetDirectionPointerActive(false);
    w.Hand = hand;
    w.Hint = std::make_unique<HintPanel>(*text);

    // The input is made first because the two helpers below hold on to it; the member order then
    // destroys them before it.
    w.Input = std::make_unique<Core::Game::PlayerInput>(_coroutineRunner, _eventSystem);
    w.Tension = std::make_unique<Core::Game::TensionCalculator>(*w.Input, _gameConfig);
    w.ForceHelper = std::make_unique<Helpers::BallForceHelper>(*w.Input, _gameConfig);

    w.SubStates = std::make_unique<DevUtilities::FSM::StateMachine>();
    DevUtilities::FSM::StateMachine* machine = w.SubStates.get();
    w.Confetti = {*hoop, hoop->OnBall, [this, hoop](Core::Basketball::Ball&) {
                      hoop->PlayFx();
                      _soundPlayer.Play(_soundList.PlayerBallInBasket());
                      _vibrationService.Play(Services::VibrationService::Vibration::Medium);
                  }};
    // Subscribed before the first sub-state starts, so the end of the guided phase cannot be
    // missed.
    machine->OnExit.Subscribe([this] { StartFreePhase(); });
    auto reload = std::make_unique<ReloadState>(machine, *player, positions->GetPoints(), *w.Hint);
    // The plain pointer is taken before the move hands the state over to the machine; the same
    // goes for the hold and aiming states below.
    w.Reload = reload.get();
    machine->RegisterState(std::move(reload));
    auto hold = std::make_unique<HoldState>(machine, *w.Input, *player, *w.Hint);
    w.Hold = hold.get();
    machine->RegisterState(std::move(hold));
    auto aiming = std::make_unique<AimingState>(machine, *w.Input, *player, *w.Tension, *pointer,
                                                player->DirectionPointer(), *w.ForceHelper, *marker, *w.Hint);
    w.Aiming = aiming.get();
    machine->RegisterState(std::move(aiming));
    machine->RegisterState(std::make_unique<ReleaseTouchState>(machine, *w.Input, player->DirectionPointer(),
                                                               *pointer, *player, *marker, *w.Hint));
    machine->RegisterState(std::make_unique<FreeFlyBallState>(machine, _coroutineRunner, *player));

    // Physics steps always: there is nothing here to pause it.
    level.FixedUpdate = {_coroutineRunner, _coroutineRunner.OnFixedUpdate([&scene] {
                             scene.Physics().Simulate(Platform::Time::FixedDeltaTime());
                         })};
    // The guided phase keeps the ball kinematic and weightless from the start; StartFreePhase
    // reverses both settings.
    player->Ball().SetKinematic(true);
    player->Ball().SetUseGravity(false);
    w.Frame = {_coroutineRunner, _coroutineRunner.OnUpdate([this] { OnFrame(); })};
    level.SceneReady = true;
    // Comes after all five sub-states are registered, since they change into one another through
    // this machine.
    machine->ChangeState<ReloadState, StatePayload>(StatePayload{});
    // Called once by hand so that the hand and marker are already right when the fade uncovers the
    // scene, rather than from the first update on.
    ShowHand();
    _screenFader.FadeOut();
}

void TutorialState::StartFreePhase() {
    Wiring& w = *_wiring;
    // Set first, so that from here on PointIndex() answers -1 and GuidedTarget() gives none.
    w.Current = Phase::Free;
    Platform::Scene* scene = Level()->Scene();
    if (scene != nullptr) {
        scene->Physics().SetGravity(_gravity);
    }
    w.Hint->Show(TutorialTexts::LAST_BALL);
    // A unit left at rest in the air by the guided phase would float there: a new gravity wakes nothing.
    for (Platform::Rigidbody* body : w.Player->AllRigidbodies()) {
        body->WakeUp();
    }
    Core::Basketball::Ball& ball = w.Player->Ball();
    ball.SetKinematic(false);
    ball.SetUseGravity(true);
    // The normal controls exist only from this point, on the same input the guided sub-states
    // used, so the two never steer the unit together.
    w.Controller = std::make_unique<TutorialPlayerController>(*w.Player, *w.Input, _gameConfig);
    for (Platform::Collider* collider : w.Hoop->Owner().GetComponentsInChildren<Platform::Collider>(true)) {
        collider->SetEnabled(true);
    }
    // Subscribed only now, so a guided ball cannot finish the tutorial.
    w.Goal = {*w.Hoop, w.Hoop->OnBall, [this](Core::Basketball::Ball&) { OnBallInHoop(); }};
    // The count also drives the hand: the first free throw takes it from 0 to 1, and ShowHand
    // stops offering the lob.
    w.Throws = {ball, ball.OnThrow, [this](Platform::Vector2, Platform::Vector2) { ++_wiring->FreeThrows; }};
}

void TutorialState::OnBallInHoop() {
    Wiring& w = *_wiring;
    // Without this a second ball through the hoop during the closing delay would run the ending
    // again. Throws made after the goal are no longer counted either.
    w.Goal.Reset();
    w.Throws.Reset();
    w.Current = Phase::Done;
    w.Controller->Dispose();
    // Stored at the goal and not after the delay, so leaving during the last second still counts
    // the tutorial as done.
    _storage.ShowTutorial.SetValue(false);
    w.Player->Dispose();
    w.Hint->Hide();
    // The delay belongs to the wiring and goes with it, but the fade is the screen fader's and may
    // end after the level has been left, so the id is kept for comparison.
    const int levelId = Level()->Id();
    w.EndDelay = {_coroutineRunner, _coroutineRunner.DelayedAction(END_DELAY, [this, levelId] {
                      _wiring->EndDelay.Release();
                      _screenFader.FadeIn([this, levelId] {
                          if (IsCurrentLevel(levelId)) {
                              // Physics stops stepping before the state change begins to take the
                              // scene's objects away.
                              Level()->FixedUpdate.Reset();
                              _stateMachine->ChangeState<LoadLevelState, int>(0);
                          }
                      });
                  })};
}

void TutorialState::OnFrame() {
    ShowHand();
}

// The hand shows the gesture the hint asks for while the finger is up: the drag towards the target before
// the first guided throw, a tap before each later one, and a lob at the hoop before the first free throw.
void TutorialState::ShowHand() {
    // Needs a live wiring. That holds for the frame callback because its subscription is itself a
    // member of the wiring.
    Wiring& w = *_wiring;
    if (w.Hand == nullptr) {
        return;
    }
    const bool waiting = !w.Input->HasTouch();
    if (w.Current == Phase::Guided && w.SubStates->CurrentState() == w.Hold) {
        // The target shows before the press too, so the player knows where the drag is to point.
        const Platform::Vector2 target = w.Hold->Target();
        w.Marker->SetPosition(target);
        w.Marker->SetActive(true);
        if (!waiting) {
            w.Hand->Hide();
        } else if (w.Hold->IsFirstTap()) {
            const Platform::Vector3 from = w.Player->ThrowPosition();
            // The drag is the plain offset from the throw position to the target: from (1, 2) to
            // (4, 6) it is (3, 4).
            w.Hand->ShowDrag({target.x - from.x, target.y - from.y});
        } else {
            w.Hand->ShowTap();
        }
        return;
    }
    if (w.Current == Phase::Free && waiting && w.FreeThrows == 0) {
        const Platform::Vector3 from = w.Player->ThrowPosition();
        const Platform::Vector3 to = w.Hoop->Center();
        const float dx = to.x - from.x;
        // Adding the horizontal distance to the height turns the straight line into a lob that
        // makes up for gravity. With the hoop 4 to the right and 2 up, the drag is (4, 6) instead
        // of (4, 2); fabs keeps the lift upward when the hoop is to the left.
        w.Hand->ShowDrag({dx, to.y - from.y + std::fabs(dx)});
        return;
    }
    // Reached in the guided sub-states other than holding, while a finger is down in the free
    // phase, after the first free throw and once the goal is made.
    w.Hand->Hide();
}

void TutorialState::Exit() {
    // Cleared before the base tears the level down, so the getters stop answering from a wiring
    // that is about to be destroyed.
    _wiring = nullptr;
    // The time scale is global and outlives this state, so the next one must not inherit a slowed
    // or stopped clock.
    Platform::Time::SetTimeScale(1.0F);
    GameState::Exit();
}

}  // namespace Swishfall::GameStates

/*
 * Turns the shared services of the composition root into a running state machine. Start registers
 * the states and only then enters boot, which moves on by itself to the tutorial or the ladder.
 * The machine owns the states; the entry point keeps plain pointers to some of them, valid from
 * Start until the machine is destroyed.
 */
#include "core/flow/EntryPoint.h"

#include "core/flow/CompositionRoot.h"
#include "core/flow/states/BonusLevelState.h"
#include "core/flow/states/BootState.h"
#include "core/flow/states/GameState.h"
#include "core/flow/states/LoadLevelState.h"
#include "core/flow/states/SkinsShopState.h"
#include "core/flow/states/TournamentState.h"
#include "core/flow/states/TutorialState.h"

namespace Swishfall::Flow {

// Keeps a reference to the root and builds nothing yet, so the root must outlive the entry point.
EntryPoint::EntryPoint(CompositionRoot& root) : _root(root) {}

EntryPoint::~EntryPoint() = default;

// While the tournament is entered it stands in for the duel state; otherwise the duel state is
// returned, entered or not. Call it only after Start, since the duel pointer is null before that.
GameStates::GameState& EntryPoint::Game() const {
    if (_tournamentState != nullptr && _tournamentState->IsEntered()) {
        return *_tournamentState;
    }
    return *_gameState;
}

void EntryPoint::Start() {
    // A second run would replace the machine and destroy the states that the kept pointers refer
    // to.
    if (_started) {
        return;
    }
    _started = true;
    _stateMachine = std::make_unique<DevUtilities::FSM::StateMachine>();
    // Each state gets this as a plain back pointer: the machine owns the states, not the other way
    // round.
    DevUtilities::FSM::StateMachine* machine = _stateMachine.get();
    machine->RegisterState(std::make_unique<GameStates::BootState>(
        machine, _root.StorageHelper(), _root.Sdk(), _root.Storage(), _root.MissionsService(),
        _root.SoundPlayer(), _root.SoundList(), _root.Engine(), _root.SoundsSource()));
    // A bundle of pointers shared by the tutorial, duel, tournament and bonus states. It is local
    // to Start, while the services it points to belong to the root or its inputs.
    GameStates::GameStateServices services;
    services.Engine = &_root.Engine();
    services.GameConfig = &_root.GameConfig();
    services.ScreenFader = &_root.ScreenFader();
    services.Storage = &_root.Storage();
    services.GuiFactory = &_root.GUIFactory();
    services.StorageHelper = &_root.StorageHelper();
    services.VibrationService = &_root.VibrationService();
    services.CoroutineRunner = &_root.CoroutineRunner();
    services.EventSystem = &_root.EventSystem();
    services.Sdk = &_root.Sdk();
    services.MissionsService = &_root.MissionsService();
    services.SoundPlayer = &_root.SoundPlayer();
    services.SoundList = &_root.SoundList();
    services.SkinsConfig = &_root.SkinsConfig();
    services.Random = &_root.Random();
    services.GuiHelper = &_root.GUIHelper();
    // In the game's order: boot, tutorial, load level, duel, then the tournament, the bonus level and the
    // shop.
    auto tutorial = std::make_unique<GameStates::TutorialState>(machine, services);
    // Taken before the move, which leaves the local unique_ptr empty. The states below are handled
    // the same way.
    _tutorialState = tutorial.get();
    machine->RegisterState(std::move(tutorial));
    machine->RegisterState(std::make_unique<GameStates::LoadLevelState>(machine));
    auto game = std::make_unique<GameStates::GameState>(machine, services);
    _gameState = game.get();
    machine->RegisterState(std::move(game));
    auto tournament = std::make_unique<GameStates::TournamentState>(machine, services);
    _tournamentState = tournament.get();
    machine->RegisterState(std::move(tournament));
    auto bonusLevel = std::make_unique<GameStates::BonusLevelState>(machine, services);
    _bonusLevelState = bonusLevel.get();
    machine->RegisterState(std::move(bonusLevel));
    auto shop = std::make_unique<GameStates::SkinsShopState>(machine, _root.Engine(), _root.ScreenFader(),
                                                             _root.GUIFactory(), _root.Storage(), _root.Sdk(),
                                                             _root.SkinsConfig(), _root.StorageHelper());
    _skinsShopState = shop.get();
    machine->RegisterState(std::move(shop));
    // Has to be last: boot's own Enter asks for the tutorial or load-level state, which must be
    // registered by then.
    machine->ChangeState<GameStates::BootState, int>(0);
}

}  // namespace Swishfall::Flow

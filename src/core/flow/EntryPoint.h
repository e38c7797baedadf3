#pragma once

#include <memory>

#include "devutilities/fsm/StateMachine.h"

namespace Swishfall::GameStates {
class BonusLevelState;
class GameState;
class TournamentState;
class TutorialState;
class SkinsShopState;
}  // namespace Swishfall::GameStates

namespace Swishfall::Flow {

class CompositionRoot;

// Builds the game's state machine over the shared services, registers the game states and enters boot.
// The machine and its states live as long as the entry point, which lives for the whole run.
class EntryPoint {
public:
    explicit EntryPoint(CompositionRoot& root);
    ~EntryPoint();
    EntryPoint(const EntryPoint&) = delete;
    EntryPoint& operator=(const EntryPoint&) = delete;

    // Once; a second call does nothing.
    void Start();

    DevUtilities::FSM::StateMachine& StateMachine() { return *_stateMachine; }
    // The duel state being played: the tournament while one of its games is entered, else the regular one.
    GameStates::GameState& Game() const;
    GameStates::TournamentState& Tournament() const { return *_tournamentState; }
    GameStates::TutorialState& Tutorial() const { return *_tutorialState; }
    GameStates::SkinsShopState& SkinsShop() const { return *_skinsShopState; }
    GameStates::BonusLevelState& BonusLevel() const { return *_bonusLevelState; }

private:
    CompositionRoot& _root;
    std::unique_ptr<DevUtilities::FSM::StateMachine> _stateMachine;
    GameStates::GameState* _gameState = nullptr;
    GameStates::TournamentState* _tournamentState = nullptr;
    GameStates::TutorialState* _tutorialState = nullptr;
    GameStates::SkinsShopState* _skinsShopState = nullptr;
    GameStates::BonusLevelState* _bonusLevelState = nullptr;
    bool _started = false;
};

}  // namespace Swishfall::Flow

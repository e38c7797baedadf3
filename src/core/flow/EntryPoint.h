#pragma once

#include <memory>

#include "devutilities/fsm/StateMachine.h"

namespace Swishfall::GameStates {
class GameState;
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
    GameStates::GameState& Game() const { return *_gameState; }
    GameStates::SkinsShopState& SkinsShop() const { return *_skinsShopState; }

private:
    CompositionRoot& _root;
    std::unique_ptr<DevUtilities::FSM::StateMachine> _stateMachine;
    GameStates::GameState* _gameState = nullptr;
    GameStates::SkinsShopState* _skinsShopState = nullptr;
    bool _started = false;
};

}  // namespace Swishfall::Flow

#pragma once

#include <memory>

#include "core/match/bot/BotContext.h"
#include "devutilities/ComponentSubscription.h"
#include "devutilities/Event.h"
#include "devutilities/fsm/StateMachine.h"

namespace Swishfall::Core::BotLogic {

// The bot's brain: wait, decide, throw, wait again; a hit replaces whatever wait is pending with a wait of
// ConfusionDuration seconds. Nothing runs until OnStartGame.
class BotController {
public:
    // The context must outlive the controller (the states keep it).
    explicit BotController(BotContext& context);
    ~BotController();
    BotController(const BotController&) = delete;
    BotController& operator=(const BotController&) = delete;

    // The first decision comes one second of game time later.
    void OnStartGame();
    // Stops listening and deciding, and lets the bot's unit go of its tasks.
    void Dispose();

    DevUtilities::FSM::IStateMachine& StateMachine() { return *_stateMachine; }

private:
    void OnConfused();

    BotContext& _context;
    std::unique_ptr<DevUtilities::FSM::StateMachine> _stateMachine;
    // The unit's event goes with its scene, which may go first.
    DevUtilities::ComponentSubscription _confused;
    bool _isDisposed = false;
};

}  // namespace Swishfall::Core::BotLogic

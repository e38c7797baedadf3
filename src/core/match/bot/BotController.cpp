/*
 * Registers the bot's three states in one state machine and turns two signals, the game start and
 * the unit's confused event, into idle waits. Idle leads to main, main to throw and throw back to
 * idle, so either signal restarts that loop from a new wait.
 */
#include "core/match/bot/BotController.h"

#include <utility>

#include "core/match/basketball/Bot.h"
#include "core/match/bot/states/IdleState.h"
#include "core/match/bot/states/MainState.h"
#include "core/match/bot/states/ThrowState.h"
#include "meta/config/GameConfig.h"

namespace Swishfall::Core::BotLogic {

BotController::BotController(BotContext& context)
    : _context(context), _stateMachine(std::make_unique<DevUtilities::FSM::StateMachine>()) {
    _stateMachine->RegisterState(std::make_unique<States::IdleState>(*_stateMachine, _context));
    _stateMachine->RegisterState(std::make_unique<States::MainState>(*_stateMachine, _context));
    _stateMachine->RegisterState(std::make_unique<States::ThrowState>(*_stateMachine, _context));
}

BotController::~BotController() {
    // Without Dispose the pending wait would still call into the states.
    if (!_isDisposed) {
        // The unit is left alone here, unlike in Dispose, since its scene may already be gone.
        _confused.Reset();
        _stateMachine->Dispose();
    }
}

void BotController::OnStartGame() {
    // A repeated start keeps the live subscription, so one hit is not handled twice.
    if (!_confused.IsActive()) {
        _confused = {*_context.Unit, _context.Unit->Confused, [this] { OnConfused(); }};
    }
    _stateMachine->ChangeState<States::IdleState>(1.0F);
}

void BotController::OnConfused() {
    _stateMachine->ChangeState<States::IdleState>(_context.GameConfig->ConfusionDuration());
}

void BotController::Dispose() {
    if (_isDisposed) {
        return;
    }
    _isDisposed = true;
    _confused.Reset();
    _context.Unit->Dispose();
    _stateMachine->Dispose();
}

}  // namespace Swishfall::Core::BotLogic

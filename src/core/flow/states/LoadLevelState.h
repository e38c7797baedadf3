#pragma once

#include "devutilities/fsm/StateBase.h"

namespace Swishfall::GameStates {

// The hub every way back to a duel passes through: entering it enters the duel state at once, which loads
// the duel scene afresh.
class LoadLevelState final : public DevUtilities::FSM::StateBase<int> {
public:
    explicit LoadLevelState(DevUtilities::FSM::IStateMachine* stateMachine) : StateBase(stateMachine) {}

    void Enter(int payload) override;
};

}  // namespace Swishfall::GameStates

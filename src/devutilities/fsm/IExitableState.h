/*
 * Declares the exit hook that a state needs to be registered or changed to.
 */
#pragma once

namespace DevUtilities::FSM {

class IExitableState {
public:
    // Virtual because StateMachine destroys its states through this type.
    virtual ~IExitableState() = default;
    virtual void Exit() = 0;

protected:
    IExitableState() = default;
    IExitableState(const IExitableState&) = default;
    IExitableState& operator=(const IExitableState&) = default;
};

}  // namespace DevUtilities::FSM

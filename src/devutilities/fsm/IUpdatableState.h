/*
 * Declares Update as an interface of its own, separate from IExitableState; StateMachine never
 * calls it.
 */
#pragma once

namespace DevUtilities::FSM {

class IUpdatableState {
public:
    virtual ~IUpdatableState() = default;
    virtual void Update() = 0;

protected:
    IUpdatableState() = default;
    IUpdatableState(const IUpdatableState&) = default;
    IUpdatableState& operator=(const IUpdatableState&) = default;
};

}  // namespace DevUtilities::FSM

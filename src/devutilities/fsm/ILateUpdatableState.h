/*
 * Declares LateUpdate as an interface of its own, separate from IExitableState; StateMachine never
 * calls it.
 */
#pragma once

namespace DevUtilities::FSM {

class ILateUpdatableState {
public:
    virtual ~ILateUpdatableState() = default;
    virtual void LateUpdate() = 0;

protected:
    ILateUpdatableState() = default;
    ILateUpdatableState(const ILateUpdatableState&) = default;
    ILateUpdatableState& operator=(const ILateUpdatableState&) = default;
};

}  // namespace DevUtilities::FSM

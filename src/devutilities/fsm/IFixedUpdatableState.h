/*
 * Declares FixedUpdate as an interface of its own, which a class opts into by deriving;
 * StateMachine never calls it.
 */
#pragma once

namespace DevUtilities::FSM {

class IFixedUpdatableState {
public:
    virtual ~IFixedUpdatableState() = default;
    virtual void FixedUpdate() = 0;

protected:
    IFixedUpdatableState() = default;
    IFixedUpdatableState(const IFixedUpdatableState&) = default;
    IFixedUpdatableState& operator=(const IFixedUpdatableState&) = default;
};

}  // namespace DevUtilities::FSM

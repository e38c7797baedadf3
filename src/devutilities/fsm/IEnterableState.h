#pragma once

namespace DevUtilities::FSM {

// Entered by ChangeState<T>() without a payload.
class IEnterableState {
public:
    virtual ~IEnterableState() = default;
    virtual void Enter() = 0;

protected:
    IEnterableState() = default;
    IEnterableState(const IEnterableState&) = default;
    IEnterableState& operator=(const IEnterableState&) = default;
};

}  // namespace DevUtilities::FSM

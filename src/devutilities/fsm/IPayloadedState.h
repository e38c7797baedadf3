#pragma once

namespace DevUtilities::FSM {

// Entered by ChangeState<T, TPayload>(payload) when TPayload is exactly this payload type. (The payload-less
// interface is IEnterableState; C++ cannot give a class and a class template the same name.)
template <typename TPayload>
class IPayloadedState {
public:
    virtual ~IPayloadedState() = default;
    virtual void Enter(TPayload payload) = 0;

protected:
    IPayloadedState() = default;
    IPayloadedState(const IPayloadedState&) = default;
    IPayloadedState& operator=(const IPayloadedState&) = default;
};

}  // namespace DevUtilities::FSM

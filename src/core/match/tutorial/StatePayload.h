#pragma once

#include "devutilities/fsm/StateBase.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Core::Tutorial {

// What one guided throw carries from sub-state to sub-state: the target point and, once the aim is
// accepted, the force that throws the ball straight at it.
struct StatePayload {
    Platform::Vector2 Force;
    Platform::Vector2 Position;
};

class TutorialSubState : public DevUtilities::FSM::StateBase<StatePayload> {
public:
    using StateBase::StateBase;
};

}  // namespace Swishfall::Core::Tutorial

#pragma once

#include "core/match/tutorial/StatePayload.h"
#include "devutilities/services/ScopedRoutine.h"

namespace DevUtilities::Services {
class ICoroutineRunner;
}

namespace Swishfall::Core::Basketball {
class Player;
}

namespace Swishfall::Core::Tutorial {

// The guided ball flies, without gravity, straight at its target; near enough, the next target is shown.
class FreeFlyBallState final : public TutorialSubState {
public:
    static constexpr float MAX_DISTANCE_TO_POSITION = 0.25F;
    // A ball knocked off its line would keep the tutorial waiting for ever; after this long in flight it is
    // put at its target.
    static constexpr float MAX_FLIGHT_SECONDS = 4.0F;

    // Both must outlive the state.
    FreeFlyBallState(DevUtilities::FSM::IStateMachine* stateMachine,
                     DevUtilities::Services::ICoroutineRunner& coroutineRunner, Basketball::Player& player);

    void Enter(StatePayload payload) override;
    void Exit() override;

    bool IsFlying() const { return _coroutine.IsActive(); }

private:
    void OnFixedUpdate();

    DevUtilities::Services::ICoroutineRunner& _coroutineRunner;
    Basketball::Player& _player;
    DevUtilities::Services::ScopedRoutine _coroutine;
    StatePayload _payload;
    float _flightSeconds = 0.0F;
};

}  // namespace Swishfall::Core::Tutorial

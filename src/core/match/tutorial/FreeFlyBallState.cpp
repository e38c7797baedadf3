/*
 * Watches the thrown ball on each fixed step until it is near its target or its flight time runs
 * out, then moves on to ReloadState. The routine's handle doubles as the flying flag.
 */
#include "core/match/tutorial/FreeFlyBallState.h"

#include <cmath>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Player.h"
#include "core/match/tutorial/ReloadState.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Time.h"

namespace Swishfall::Core::Tutorial {

FreeFlyBallState::FreeFlyBallState(DevUtilities::FSM::IStateMachine* stateMachine,
                                   DevUtilities::Services::ICoroutineRunner& coroutineRunner,
                                   Basketball::Player& player)
    : TutorialSubState(stateMachine), _coroutineRunner(coroutineRunner), _player(player) {}

void FreeFlyBallState::Enter(StatePayload payload) {
    TutorialSubState::Enter(payload);
    _payload = payload;
    // The state can be entered again, so each flight starts its own count.
    _flightSeconds = 0.0F;
    _coroutine = {_coroutineRunner, _coroutineRunner.OnFixedUpdate([this] { OnFixedUpdate(); })};
}

void FreeFlyBallState::Exit() {
    _coroutine.Reset();
    TutorialSubState::Exit();
}

void FreeFlyBallState::OnFixedUpdate() {
    Basketball::Ball& ball = _player.Ball();
    const Platform::Vector3 at = ball.Position();
    const float dx = at.x - _payload.Position.x;
    const float dy = at.y - _payload.Position.y;
    _flightSeconds += Platform::Time::FixedDeltaTime();
    // Measured in x and y only: offsets of 0.1 and 0.2 arrive (0.22), 0.2 and 0.2 do not (0.28).
    const bool arrived = std::sqrt(dx * dx + dy * dy) <= MAX_DISTANCE_TO_POSITION;
    if (!arrived && _flightSeconds < MAX_FLIGHT_SECONDS) {
        return;
    }
    // Stopped before the change of state, so no further step can trigger it twice.
    _coroutine.Reset();
    // Only a late ball is halted and moved; it keeps its own z.
    if (!arrived) {
        ball.SetKinematic(true);
        ball.ResetVelocity();
        ball.Body().SetPosition({_payload.Position.x, _payload.Position.y, at.z});
    }
    _stateMachine->ChangeState<ReloadState, StatePayload>(StatePayload{});
}

}  // namespace Swishfall::Core::Tutorial

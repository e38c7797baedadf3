/*
 * Runs the aiming step of the tutorial: each change of drag direction updates the player's aim,
 * the player's arrow and the guiding pointer, then tests the aim. An accepted aim ends the
 * subscription and hands ReleaseTouchState a force computed from the wanted direction, not from
 * the dragged one. The target position from the payload travels along unchanged.
 */
#include "core/match/tutorial/AimingState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/match/basketball/Player.h"
#include "core/match/game/DirectionPointer.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/helpers/BallForceHelper.h"
#include "core/match/tutorial/HintPanel.h"
#include "core/match/tutorial/PositionMarker.h"
#include "core/match/tutorial/ReleaseTouchState.h"
#include "core/match/tutorial/TutorialPointer.h"
#include "core/match/tutorial/TutorialTexts.h"
#include "platform/engine/GameObject.h"

namespace Swishfall::Core::Tutorial {

namespace {

// Float directions put an angle of exactly the limit a few millionths of a degree either side of it.
constexpr double ANGLE_SLACK = 1e-4;

}  // namespace

AimingState::AimingState(DevUtilities::FSM::IStateMachine* stateMachine, Game::PlayerInput& input,
                         Basketball::Player& player, Game::TensionCalculator& tensionCalculator,
                         TutorialPointer& tutorialPointer, Game::DirectionPointer& directionPointer,
                         Helpers::BallForceHelper& ballForceHelper, PositionMarker& marker, HintPanel& text)
    : TutorialSubState(stateMachine),
      _input(input),
      _player(player),
      _tensionCalculator(tensionCalculator),
      _tutorialPointer(tutorialPointer),
      _directionPointer(directionPointer),
      _forceHelper(ballForceHelper),
      _marker(marker),
      _text(text) {}

AimingState::~AimingState() = default;

void AimingState::Enter(StatePayload payload) {
    TutorialSubState::Enter(payload);
    // Stored before the first OnDirectionChange below, which reads the target from it.
    _payload = payload;
    _tutorialPointer.SetActive(true);
    _directionPointer.Owner().SetActive(true);
    _marker.SetActive(true);
    _marker.SetPosition(payload.Position);
    _text.Show(TutorialTexts::DRAG_TO_AIM);
    // Subscribed before the direct call below: if that call accepts the aim, CheckAim drops this
    // subscription, whereas one made afterwards would outlive the step.
    _directionChange = _input.OnDirectionChange.SubscribeScoped(
        [this](Platform::Vector2 direction) { OnDirectionChange(direction); });
    // The hint goes up first: an aim accepted at once replaces it with the next one.
    OnDirectionChange({0.0F, -1.0F});
}

void AimingState::Exit() {
    _directionChange.Reset();
    TutorialSubState::Exit();
}

// The wanted direction is worked out again on each change, from the current throw position, and
// must be fresh before CheckAim compares against it.
void AimingState::OnDirectionChange(Platform::Vector2 direction) {
    const float tension = _tensionCalculator.Calculate();
    const Platform::Vector2 force = _forceHelper.GetThrowForce(direction);
    _player.SetAimDirection(direction, tension, {force.x, force.y, 0.0F});
    _directionPointer.SetAimDirection(direction, tension);
    UpdateTutorialDirection();
    CheckAim(direction, tension);
}

void AimingState::UpdateTutorialDirection() {
    const Platform::Vector3 from = _player.ThrowPosition();
    const Platform::Vector2 to{_payload.Position.x - from.x, _payload.Position.y - from.y};
    const float length = std::sqrt(to.x * to.x + to.y * to.y);
    // A target practically at the throw position gives a zero direction instead of a division by
    // almost nothing; AngleBetween then returns 0, so tension alone decides.
    _tutorialDirection =
        length > 1e-5F ? Platform::Vector2{to.x / length, to.y / length} : Platform::Vector2{};
    _tutorialPointer.SetAimDirection(_tutorialDirection, TARGET_TENSION);
}

double AimingState::AngleBetween(Platform::Vector2 from, Platform::Vector2 to) {
    // Computed in double because float rounding matters near the angle limit.
    const double lengths = std::sqrt((double{from.x} * from.x + double{from.y} * from.y) *
                                     (double{to.x} * to.x + double{to.y} * to.y));
    if (lengths < 1e-15) {
        return 0.0;
    }
    // Rounding can push the cosine just past 1, where acos gives NaN. For (0, -1) and (1, 0) the
    // cosine is 0 and the result 90 degrees.
    const double cosine = std::clamp((double{from.x} * to.x + double{from.y} * to.y) / lengths, -1.0, 1.0);
    return std::acos(cosine) * 180.0 / std::numbers::pi;
}

bool AimingState::IsAccepted(Platform::Vector2 current, Platform::Vector2 wanted, float tension) {
    // Both conditions must hold: a tension of 0.6 fails even at 0 degrees, and a tension of 0.8
    // fails at 6 degrees.
    return tension >= TARGET_TENSION && AngleBetween(current, wanted) <= MAX_DIRECTION_ANGLE + ANGLE_SLACK;
}

void AimingState::CheckAim(Platform::Vector2 current, float tension) {
    if (!IsAccepted(current, _tutorialDirection, tension)) {
        return;
    }
    // Snaps the arrow to the wanted direction, so it agrees with the force passed on below.
    _directionPointer.SetAimDirection(_tutorialDirection, tension);
    _directionChange.Reset();
    _stateMachine->ChangeState<ReleaseTouchState, StatePayload>(
        StatePayload{_forceHelper.GetThrowForce(_tutorialDirection), _payload.Position});
}

}  // namespace Swishfall::Core::Tutorial

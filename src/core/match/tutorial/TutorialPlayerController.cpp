/*
 * Turns press, drag and release into a throw, with slow motion in between. A press shows the aim
 * and takes the ball if it is away, each direction change refreshes the aim, and the release
 * throws. The aim direction and the aiming flag are shared by the three handlers; the flag tells
 * Dispose whether the time scale still has to be restored.
 */
#include "core/match/tutorial/TutorialPlayerController.h"

#include "core/match/basketball/Player.h"
#include "core/match/game/PlayerInput.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace Swishfall::Core::Tutorial {

TutorialPlayerController::TutorialPlayerController(Basketball::Player& player, Game::PlayerInput& input,
                                                   const Services::GameConfig& gameConfig)
    : _player(player), _input(input), _gameConfig(gameConfig), _tension(input, gameConfig) {
    _subscriptions.push_back(_input.OnTouchDown.SubscribeScoped([this] { OnTouchDown(); }));
    _subscriptions.push_back(_input.OnDirectionChange.SubscribeScoped(
        [this](Platform::Vector2 direction) { OnDirectionChange(direction); }));
    _subscriptions.push_back(_input.OnTouchUp.SubscribeScoped([this] { OnTouchUp(); }));
}

TutorialPlayerController::~TutorialPlayerController() {
    Dispose();
}

void TutorialPlayerController::Dispose() {
    _subscriptions.clear();
    // Only a drag under way has changed the time scale, so a second call, such as the
    // destructor's, leaves it alone.
    if (_aiming) {
        _aiming = false;
        Platform::Time::SetTimeScale(1.0F);
    }
}

Platform::Vector3 TutorialPlayerController::GetThrowForce(Platform::Vector2 direction, float tension) const {
    // With base 4, additive 6 and tension 0.5 the speed is 7, so direction (0, 1) gives (0, 7, 0).
    const float speed =
        _gameConfig.ShotImpulseBaseVelocity() + _gameConfig.ShotImpulseAdditiveVelocity() * tension;
    return {direction.x * speed, direction.y * speed, 0.0F};
}

void TutorialPlayerController::OnTouchDown() {
    _player.SetDirectionPointerActive(true);
    const float tension = _tension.Calculate();
    // No direction has arrived for this press yet, so the arrow starts from the last one
    // remembered.
    _player.SetAimDirection(_aimDirection, tension, GetThrowForce(_aimDirection, tension));
    if (!_player.IsBallTaked()) {
        _player.TakeBall();
        // Steps the physics once, right after the ball is taken and before this press sets slow
        // motion.
        _player.Owner().GetScene().Physics().Simulate(Platform::Time::FixedDeltaTime());
    }
    _player.OnStartAiming();
    _aiming = true;
    Platform::Time::SetTimeScale(_gameConfig.SlowMotionScale());
}

void TutorialPlayerController::OnDirectionChange(Platform::Vector2 direction) {
    _aimDirection = direction;
    const float tension = _tension.Calculate();
    _player.SetAimDirection(direction, tension, GetThrowForce(direction, tension));
}

void TutorialPlayerController::OnTouchUp() {
    _player.SetDirectionPointerActive(false);
    _aiming = false;
    Platform::Time::SetTimeScale(1.0F);
    const float tension = _tension.Calculate();
    // Without the ball nothing is thrown, but the aim and slow motion end all the same.
    if (_player.IsBallTaked()) {
        _player.ThrowBall(GetThrowForce(_aimDirection, tension));
    }
    _player.OnStopAiming();
}

}  // namespace Swishfall::Core::Tutorial

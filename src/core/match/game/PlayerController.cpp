/*
 * Turns the input's drag events into an aim and a throw, and keeps the time scale, the camera
 * target and the lock after a hit in step with them. OnStartGame connects the handlers. A
 * touch-down and each direction change go through Aim, which shows the aim and keeps its throw in
 * _shownThrow; the touch-up spends that throw. A hit sets _isConfused, which makes the three touch
 * handlers return at once until the Confusion routine clears it.
 */
#include "core/match/game/PlayerController.h"

#include <utility>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Player.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/offers/OffersContainer.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace Swishfall::Core::Game {

// No event is handled yet: the subscriptions are made in OnStartGame.
PlayerController::PlayerController(Platform::VirtualCamera& virtualCamera,
                                   const Services::GameConfig& gameConfig, Offers::OffersContainer& offers,
                                   Basketball::Player& player, PlayerInput& input,
                                   TensionCalculator& tensionCalculator,
                                   DevUtilities::Services::ICoroutineRunner& coroutineRunner)
    : _offers(offers),
      _player(player),
      _input(input),
      _tension(tensionCalculator),
      _virtualCamera(virtualCamera),
      _gameConfig(gameConfig),
      _coroutineRunner(coroutineRunner) {
    _player.SetDirectionPointerActive(false);
}

PlayerController::~PlayerController() {
    // A controller dropped without Dispose must not leave handlers or its task pointing at it.
    Unsubscribe();
    // Confusion goes on using the members after each wait, so a routine still pending has to be
    // stopped before they are destroyed.
    if (_confusionCoroutine.IsValid()) {
        _coroutineRunner.StopCoroutine(std::exchange(_confusionCoroutine, {}));
    }
}

void PlayerController::OnStartGame() {
    // Dropping earlier subscriptions first keeps a second call from handling each event twice.
    Unsubscribe();
    _confused = {_player, _player.Confused, [this] { OnPlayerConfused(); }};
    _subscriptions.push_back(
        _offers.OnOfferEnable.SubscribeScoped([this](Offers::OfferType type) { OnOfferEnable(type); }));
    _subscriptions.push_back(
        _offers.OnOfferDisable.SubscribeScoped([this](Offers::OfferType type) { OnOfferDisable(type); }));
    _subscriptions.push_back(_input.OnTouchDown.SubscribeScoped([this] { OnTouchDown(); }));
    _subscriptions.push_back(_input.OnTouchUp.SubscribeScoped([this] { OnTouchUp(); }));
    _subscriptions.push_back(_input.OnDirectionChange.SubscribeScoped(
        [this](Platform::Vector2 direction) { OnAimDirectionChange(direction); }));
}

void PlayerController::Unsubscribe() {
    _confused.Reset();
    _subscriptions.clear();
}

void PlayerController::Dispose() {
    // A repeated call returns here, so it cannot reset a time scale that was set after the first
    // one.
    if (_isDisposed) {
        return;
    }
    _isDisposed = true;
    _input.Dispose();
    Unsubscribe();
    if (_isConfused) {
        _coroutineRunner.StopCoroutine(std::exchange(_confusionCoroutine, {}));
    }
    // The level can end in the middle of an aim. The time scale is global, so the slow motion
    // would otherwise go on after the controller is done.
    Platform::Time::SetTimeScale(1.0F);
    _player.OnStopAiming();
    _player.Dispose();
}

// The force grows in a straight line with the tension and keeps the base part at tension 0. With
// base 5, additive 10 and tension 0.5, k is 10, so the direction (0.6, 0.8) gives (6, 8, 0).
Platform::Vector3 PlayerController::GetThrowForce(Platform::Vector2 direction, float tension) const {
    const float k =
        _gameConfig.ShotImpulseBaseVelocity() + _gameConfig.ShotImpulseAdditiveVelocity() * tension;
    return {direction.x * k, direction.y * k, 0.0F};
}

void PlayerController::OnTouchDown() {
    if (_isConfused) {
        return;
    }
    _player.SetDirectionPointerActive(true);
    if (_offers.Trajectory().IsActive()) {
        _player.SetTrajectory(true);
    }
    if (!_player.IsBallTaked()) {
        _player.TakeBall();
        // The camera follows the unit from the moment it takes the ball, and OnTouchUp hands it
        // over to the thrown ball.
        _virtualCamera.Follow = &_player.Transform();
        // The teleport takes effect in the world at once, so the aim starts from where the unit now is.
        _player.Owner().GetScene().Physics().Simulate(Platform::Time::FixedDeltaTime());
    }
    // A new drag has no direction yet, so the first aim reuses the last one. The input sets its
    // origin and position to the same point before raising the touch-down, so the tension is 0 and
    // the force is the base alone.
    Aim(_aimDirection);
    _player.OnStartAiming();
    Platform::Time::SetTimeScale(_gameConfig.SlowMotionScale());
}

void PlayerController::OnAimDirectionChange(Platform::Vector2 direction) {
    if (_isConfused) {
        return;
    }
    _aimDirection = direction;
    Aim(direction);
}

void PlayerController::Aim(Platform::Vector2 direction) {
    const float tension = _tension.Calculate();
    const Platform::Vector3 force = GetThrowForce(direction, tension);
    _player.SetAimDirection(direction, tension, force);
    // The hand goes on moving with the unit (a teleport keeps the ball's motion) between this frame and the
    // release, so the throw is kept as it was shown, not as the hand stands when the finger lifts.
    _shownThrow = ShownThrow{_player.ThrowPosition(), force};
}

void PlayerController::OnTouchUp() {
    if (_isConfused) {
        return;
    }
    _player.SetDirectionPointerActive(false);
    _player.SetTrajectory(false);
    // The aim's display and the slow motion end even when the ball is no longer held; only the
    // throw depends on it.
    Platform::Time::SetTimeScale(1.0F);
    if (_player.IsBallTaked()) {
        // There is no shown throw when a hit cleared it during the drag and the finger lifts after
        // the lock has ended. If the ball is still held, the force then comes from the last
        // direction and the present drag.
        if (_shownThrow) {
            _player.ThrowBallFrom(_shownThrow->From, _shownThrow->Force);
        } else {
            _player.ThrowBall(GetThrowForce(_aimDirection, _tension.Calculate()));
        }
        _virtualCamera.Follow = &_player.Ball().GetTransform();
    }
    _shownThrow.reset();
    _player.OnStopAiming();
}

void PlayerController::OnPlayerConfused() {
    // Ends the drag in progress until the finger lifts. With no finger down the input drops this
    // block on its next frame, so it is _isConfused that keeps later presses out.
    _input.BlockTouch();
    // A second hit restarts the full wait: with a duration of 3 seconds, hits at 0 and 1 end the
    // lock at 4. Left running, the first routine would clear the flag at 3.
    if (_isConfused) {
        _coroutineRunner.StopCoroutine(_confusionCoroutine);
    }
    _isConfused = true;
    _shownThrow.reset();
    _player.HideFakeBall();
    Platform::Time::SetTimeScale(1.0F);
    _confusionCoroutine = _coroutineRunner.StartCoroutine(Confusion());
}

Platform::Routine PlayerController::Confusion() {
    _isConfused = true;
    co_await Platform::WaitForEndOfFrame{};
    // Repeated at the end of the frame, to override slow motion or a fake ball that came back
    // later in the frame of the hit.
    Platform::Time::SetTimeScale(1.0F);
    _player.HideFakeBall();
    co_await Platform::WaitForSeconds(_gameConfig.ConfusionDuration());
    _isConfused = false;
    // An empty handle tells the destructor that there is no routine left to stop.
    _confusionCoroutine = {};
}

// Trajectory needs no switch here, because OnTouchDown asks the offer itself. One enabled during a
// drag therefore shows from the next touch-down.
void PlayerController::OnOfferEnable(Offers::OfferType type) {
    switch (type) {
        case Offers::OfferType::Ghost:
            _player.Ball().SetGhost(true);
            _player.SetGhostBallActive(true);
            break;
        case Offers::OfferType::Armor:
            _player.SetArmor(true);
            break;
        case Offers::OfferType::Trajectory:
            break;
    }
}

// Taking an active booster again raises the disable and then the enable, so each case here has to
// undo what its enable did.
void PlayerController::OnOfferDisable(Offers::OfferType type) {
    switch (type) {
        case Offers::OfferType::Ghost:
            _player.Ball().SetGhost(false);
            _player.SetGhostBallActive(false);
            break;
        case Offers::OfferType::Armor:
            _player.SetArmor(false);
            break;
        case Offers::OfferType::Trajectory:
            break;
    }
}

}  // namespace Swishfall::Core::Game

/*
 * Turns touch and direction events into aiming and throws of the player. After OnStartGame a
 * direction change stores the drag and updates the aim, a touch shows the pointer and takes a ball
 * if none is held, and a release throws along the stored drag. All three handlers ask the
 * calculator for the tension anew.
 */
#include "core/match/game/BonusLevelPlayerController.h"

#include <utility>

#include "core/match/basketball/Player.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace Swishfall::Core::Game {

BonusLevelPlayerController::BonusLevelPlayerController(const Services::GameConfig& gameConfig,
                                                       Basketball::Player& player, PlayerInput& input,
                                                       TensionCalculator& tensionCalculator)
    : _player(player), _input(input), _tension(tensionCalculator), _gameConfig(gameConfig) {}

BonusLevelPlayerController::~BonusLevelPlayerController() {
    Unsubscribe();
}

void BonusLevelPlayerController::OnStartGame() {
    // Dropping the old subscriptions first keeps a repeated start from throwing twice per release.
    Unsubscribe();
    _subscriptions.push_back(_input.OnTouchDown.SubscribeScoped([this] { OnTouchDown(); }));
    _subscriptions.push_back(_input.OnTouchUp.SubscribeScoped([this] { OnTouchUp(); }));
    _subscriptions.push_back(_input.OnDirectionChange.SubscribeScoped(
        [this](Platform::Vector2 direction) { OnAimDirectionChange(direction); }));
}

void BonusLevelPlayerController::Unsubscribe() {
    _subscriptions.clear();
}

void BonusLevelPlayerController::Dispose() {
    Unsubscribe();
    // A drag may still be under way, so aiming ends before the player is disposed.
    _player.OnStopAiming();
    _player.Dispose();
}

Platform::Vector3 BonusLevelPlayerController::GetThrowForce(Platform::Vector2 direction,
                                                            float tension) const {
    // Only the heading of the drag counts here: (3, 4) and (6, 8) both become (0.6, 0.8), and the
    // strength comes from the tension.
    const Platform::Vector3 unit = Platform::Vector3(direction.x, direction.y, 0.0F).Normalized();
    return unit *
           (_gameConfig.ShotImpulseBaseVelocity() + _gameConfig.ShotImpulseAdditiveVelocity() * tension);
}

void BonusLevelPlayerController::OnTouchDown() {
    _player.SetDirectionPointerActive(true);
    const float tension = _tension.Calculate();
    // Until a direction change arrives, a new touch shows the direction stored last.
    _player.SetAimDirection(_aimDirection, tension, GetThrowForce(_aimDirection, tension));
    if (!_player.IsBallTaked()) {
        _player.TakeBall();
        // One fixed physics step runs at once, between taking the ball and the start of aiming; a
        // ball already held skips it.
        _player.Owner().GetScene().Physics().Simulate(Platform::Time::FixedDeltaTime());
    }
    _player.OnStartAiming();
}

void BonusLevelPlayerController::OnAimDirectionChange(Platform::Vector2 direction) {
    _aimDirection = direction;
    const float tension = _tension.Calculate();
    _player.SetAimDirection(direction, tension, GetThrowForce(direction, tension));
}

void BonusLevelPlayerController::OnTouchUp() {
    _player.SetDirectionPointerActive(false);
    const float tension = _tension.Calculate();
    _player.ThrowBall(GetThrowForce(_aimDirection, tension));
    _player.OnStopAiming();
}

}  // namespace Swishfall::Core::Game

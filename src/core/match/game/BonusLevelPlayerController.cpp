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
    Unsubscribe();
    _touchDownToken = _input.OnTouchDown.Subscribe([this] { OnTouchDown(); });
    _touchUpToken = _input.OnTouchUp.Subscribe([this] { OnTouchUp(); });
    _directionToken = _input.OnDirectionChange.Subscribe(
        [this](Platform::Vector2 direction) { OnAimDirectionChange(direction); });
}

void BonusLevelPlayerController::Unsubscribe() {
    auto drop = [](auto& event, DevUtilities::EventToken& token) {
        if (token.IsValid()) {
            event.Unsubscribe(std::exchange(token, {}));
        }
    };
    drop(_input.OnTouchDown, _touchDownToken);
    drop(_input.OnTouchUp, _touchUpToken);
    drop(_input.OnDirectionChange, _directionToken);
}

void BonusLevelPlayerController::Dispose() {
    Unsubscribe();
    _player.OnStopAiming();
    _player.Dispose();
}

Platform::Vector3 BonusLevelPlayerController::GetThrowForce(Platform::Vector2 direction,
                                                            float tension) const {
    const Platform::Vector3 unit = Platform::Vector3(direction.x, direction.y, 0.0F).Normalized();
    return unit *
           (_gameConfig.ShotImpulseBaseVelocity() + _gameConfig.ShotImpulseAdditiveVelocity() * tension);
}

void BonusLevelPlayerController::OnTouchDown() {
    _player.SetDirectionPointerActive(true);
    const float tension = _tension.Calculate();
    _player.SetAimDirection(_aimDirection, tension, GetThrowForce(_aimDirection, tension));
    if (!_player.IsBallTaked()) {
        _player.TakeBall();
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

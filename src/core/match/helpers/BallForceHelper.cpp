/*
 * Scales a direction by the force that the present drag's tension gives.
 */
#include "core/match/helpers/BallForceHelper.h"

#include "meta/config/GameConfig.h"

namespace Swishfall::Helpers {

BallForceHelper::BallForceHelper(const Core::Game::PlayerInput& input, const Services::GameConfig& gameConfig)
    : _input(input), _tensionCalculator(input, gameConfig), _gameConfig(gameConfig) {}

// With base 4, additive 8 and tension 0.25 the factor is 6, so (0, 1) gives (0, 6).
Platform::Vector2 BallForceHelper::GetThrowForce(Platform::Vector2 direction) const {
    const float tension = _tensionCalculator.Calculate();
    return direction *
           (_gameConfig.ShotImpulseBaseVelocity() + tension * _gameConfig.ShotImpulseAdditiveVelocity());
}

}  // namespace Swishfall::Helpers

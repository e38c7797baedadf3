/*
 * Takes the player's scene parts, refusing null ones at construction, so the other methods use
 * them unchecked. Aiming passes through the base unit, then the arrow, then the preview if it is
 * on. A hit without armor, or disposal, hides the arrow again.
 */
#include "core/match/basketball/Player.h"

#include <stdexcept>
#include <string>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/TrajectoryDrawer.h"
#include "core/match/game/DirectionPointer.h"
#include "platform/engine/GameObject.h"

namespace Swishfall::Core::Basketball {

namespace {

template <class T>
T* Required(T* part, const char* name) {
    if (part == nullptr) {
        throw std::invalid_argument(std::string("Player: the scene data lacks ") + name);
    }
    return part;
}

}  // namespace

// The base unit is built before these checks run, and they follow the order of the fields, so the
// first missing part is the one named.
Player::Player(const UnitParts& unitParts, const PlayerParts& playerParts)
    : Unit(unitParts),
      _armorShield(Required(playerParts.ArmorShield, "the armor shield")),
      _trajectoryDrawer(Required(playerParts.TrajectoryDrawer, "the trajectory drawer")),
      _directionPointer(Required(playerParts.DirectionPointer, "the direction pointer")),
      _fakeGhostBall(Required(playerParts.FakeGhostBall, "the ghost look of the held ball")),
      _fakeBallRenderer(Required(playerParts.FakeBallRenderer, "the look of the held ball")) {}

void Player::SetArmor(bool isEnabled) {
    _isArmored = isEnabled;
    _armorShield->SetActive(isEnabled);
}

void Player::SetGhostBallActive(bool isActive) {
    _fakeGhostBall->SetActive(isActive);
    _fakeBallRenderer->SetActive(!isActive);
}

void Player::SetTrajectory(bool isOn) {
    _trajectoryDrawer->SetIsOn(isOn);
}

// The drawer keeps a pointer to this ball and copies it for each predicted flight, so the ball
// must outlive that use.
void Player::InitTrajectory(Platform::GameObject& playground) {
    _trajectoryDrawer->Init(playground, Ball());
}

void Player::HideFakeBall() {
    FakeBall().Owner().SetActive(false);
}

void Player::SetDirectionPointerActive(bool isActive) {
    _directionPointer->Owner().SetActive(isActive);
}

void Player::SetAimDirection(Platform::Vector2 direction, float tension, Platform::Vector3 force) {
    Unit::SetAimDirection(direction);
    _directionPointer->SetAimDirection(direction, tension);
    // Each update simulates a whole flight of a copied ball, so the work is skipped while the
    // preview is off.
    if (_trajectoryDrawer->IsOn()) {
        _trajectoryDrawer->UpdateTrajectory(force);
    }
}

void Player::Dispose() {
    Unit::Dispose();
    _trajectoryDrawer->Dispose();
    SetDirectionPointerActive(false);
}

void Player::OnEnemyBallCollision(DevUtilities::Components::CollisionDispatcher3D& sender,
                                  const Platform::Collision& collision) {
    // Returning here also leaves the preview and arrow as they are, so a hit does not interrupt
    // aiming.
    if (_isArmored) {
        return;
    }
    _trajectoryDrawer->SetIsOn(false);
    SetDirectionPointerActive(false);
    Unit::OnEnemyBallCollision(sender, collision);
}

}  // namespace Swishfall::Core::Basketball

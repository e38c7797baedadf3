#pragma once

#include "core/match/basketball/Unit.h"

namespace Platform {
class GameObject;
}

namespace Swishfall::Core::Game {
class DirectionPointer;
}

namespace Swishfall::Core::Basketball {

class TrajectoryDrawer;

// The player's own parts, wired by its scene data; all required.
struct PlayerParts {
    Platform::GameObject* ArmorShield = nullptr;
    Basketball::TrajectoryDrawer* TrajectoryDrawer = nullptr;
    Game::DirectionPointer* DirectionPointer = nullptr;
    // The ghost and normal looks of the held-ball marker.
    Platform::GameObject* FakeGhostBall = nullptr;
    Platform::GameObject* FakeBallRenderer = nullptr;
};

// The user's unit: a unit with the armor shield, the aim arrow, the trajectory preview and the ghost look of
// its held ball.
class Player : public Unit {
public:
    // Throws std::invalid_argument naming the missing part.
    Player(const UnitParts& unitParts, const PlayerParts& playerParts);

    bool IsArmored() const { return _isArmored; }
    Basketball::TrajectoryDrawer& TrajectoryDrawer() const { return *_trajectoryDrawer; }
    Game::DirectionPointer& DirectionPointer() const { return *_directionPointer; }
    Platform::GameObject& ArmorShield() const { return *_armorShield; }

    void SetArmor(bool isEnabled);
    void SetGhostBallActive(bool isActive);
    void SetTrajectory(bool isOn);
    // Once per match, right after the playground is built.
    void InitTrajectory(Platform::GameObject& playground);
    void HideFakeBall();
    void SetDirectionPointerActive(bool isActive);
    // The rotators, the arrow and, while the preview is on, the predicted flight of `force`.
    void SetAimDirection(Platform::Vector2 direction, float tension, Platform::Vector3 force);

    void Dispose() override;

protected:
    using Unit::SetAimDirection;

    // An armored player ignores hits entirely.
    void OnEnemyBallCollision(DevUtilities::Components::CollisionDispatcher3D& sender,
                              const Platform::Collision& collision) override;

private:
    Platform::GameObject* _armorShield;
    Basketball::TrajectoryDrawer* _trajectoryDrawer;
    Game::DirectionPointer* _directionPointer;
    Platform::GameObject* _fakeGhostBall;
    Platform::GameObject* _fakeBallRenderer;
    bool _isArmored = false;
};

}  // namespace Swishfall::Core::Basketball

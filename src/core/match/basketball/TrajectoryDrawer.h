#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Platform {
class GameObject;
class LineRenderer;
class PhysicsWorld;
class Scene;
class Transform;
}  // namespace Platform

namespace Swishfall::Core::Basketball {

class Ball;

// Shows where the player's ball will fly. No flight formula: a copy of the ball is thrown in a private
// physics world that holds a copy of the playground, and the line runs through the positions it passes, so
// bounces off the floor, walls, rim and board show exactly as the physics makes them. The units are not in
// that world, so the preview ignores them.
class TrajectoryDrawer final : public Platform::Component {
public:
    static constexpr const char* SCENE_NAME = "Simulation";

    // `origin` is where the real ball is thrown from (the held-ball marker). `interval` is kept with the
    // scene data only: the preview steps by the physics fixed step.
    TrajectoryDrawer(Platform::LineRenderer& lineRenderer, int pointsCount, float interval,
                     Platform::Transform& origin)
        : _lineRenderer(lineRenderer), _pointsCount(pointsCount), _interval(interval), _origin(origin) {}

    bool IsOn() const { return _isOn; }
    // Also switches the drawer's own object, line included.
    void SetIsOn(bool isOn);

    int PointsCount() const { return _pointsCount; }
    float Interval() const { return _interval; }

    // Once per match, right after the playground is built. The copy of the playground keeps only its
    // colliders and bodies working (nothing of it is drawn), and the private world takes the gravity, bounce
    // threshold and layer matrix of the playground's world, so a ghost ball's preview passes where the ghost
    // ball does. Both objects must have been built by prefabs.
    void Init(Platform::GameObject& playground, Ball& ball);
    // Redraws the preview for a throw of `force` (taken as the starting velocity, which the real throw's
    // impulse gives a ball of mass 1) with the real ball's spin. Does nothing before Init.
    void UpdateTrajectory(Platform::Vector3 force);

    struct Step {
        Platform::Vector3 Position;
        // Where the ball was when it last touched something, or where it was thrown from.
        Platform::Vector3 LastContact;
    };
    // Flies a copy of the ball from `from` at `velocity` with the real ball's spin, one fixed step at a
    // time for at most `steps`, while `visit` returns true. False (nothing flown) before Init.
    bool Predict(Platform::Vector3 from, Platform::Vector3 velocity, int steps,
                 const std::function<bool(const Step&)>& visit);
    // Unloads the private world (on a later frame) if it is loaded.
    void Dispose();

    // The private world's scene while it is loaded, else nullptr; for tests and diagnostics.
    Platform::Scene* SimulationScene() const;

protected:
    void Awake() override { SetIsOn(false); }
    void OnDestroy() override;

private:
    template <typename Visit>
    bool Fly(Platform::Vector3 from, Platform::Vector3 velocity, int steps, Visit& visit);

    Platform::LineRenderer& _lineRenderer;
    int _pointsCount;
    float _interval;
    Platform::Transform& _origin;
    Ball* _ball = nullptr;
    // By handle: a single-mode scene load may unload the private scene before this drawer goes.
    int _scene = 0;
    bool _isOn = false;
};

}  // namespace Swishfall::Core::Basketball

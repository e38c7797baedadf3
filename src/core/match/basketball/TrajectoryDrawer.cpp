#include "core/match/basketball/TrajectoryDrawer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/match/basketball/Ball.h"
#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Basketball {

namespace {

bool IsPhysics(const Platform::Component& c) {
    return dynamic_cast<const Platform::Collider*>(&c) != nullptr ||
           dynamic_cast<const Platform::Rigidbody*>(&c) != nullptr ||
           dynamic_cast<const Platform::CharacterJoint*>(&c) != nullptr;
}

// The private copy only needs to collide: its looks, effects, cameras and game logic stay off.
void KeepOnlyPhysics(Platform::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!IsPhysics(*component)) {
            component->SetEnabled(false);
        }
    }
    for (const auto& child : object.Children()) {
        KeepOnlyPhysics(*child);
    }
}

void CopySettings(Platform::PhysicsWorld& from, Platform::PhysicsWorld& to) {
    to.SetGravity(from.Gravity());
    to.SetBounceThreshold(from.BounceThreshold());
    for (int a = 0; a < Platform::LAYER_COUNT; ++a) {
        for (int b = a; b < Platform::LAYER_COUNT; ++b) {
            to.SetLayerCollision(a, b, from.LayersCollide(a, b));
        }
    }
}

}  // namespace

void TrajectoryDrawer::SetIsOn(bool isOn) {
    _isOn = isOn;
    Owner().SetActive(isOn);
}

Platform::Scene* TrajectoryDrawer::SimulationScene() const {
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    if (_scene == 0 || engine == nullptr) {
        return nullptr;
    }
    for (Platform::Scene* scene : engine->Scenes().LoadedScenes()) {
        if (scene->Handle() == _scene) {
            return scene;
        }
    }
    return nullptr;
}

void TrajectoryDrawer::Init(Platform::GameObject& playground, Ball& ball) {
    Platform::Engine& engine = Platform::Engine::Current();
    Dispose();
    _ball = &ball;
    Platform::Scene& scene = engine.Scenes().CreateScene(SCENE_NAME);
    _scene = scene.Handle();
    CopySettings(playground.GetScene().Physics(), scene.Physics());
    Platform::GameObject& copy = engine.Prefabs().Instantiate(playground, nullptr, &scene);
    KeepOnlyPhysics(copy);
}

void TrajectoryDrawer::UpdateTrajectory(Platform::Vector3 force) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, _pointsCount));
    // Written in place: the line keeps its buffer from one call to the next.
    std::vector<Platform::Vector3>& points = _lineRenderer.Points;
    bool started = false;
    auto visit = [&points, &started, count](const Step& step) {
        if (!started) {
            started = true;
            points.clear();
            points.reserve(count);
        }
        points.push_back(step.Position);
        return true;
    };
    if (!Fly(_origin.Position(), force, _pointsCount, visit)) {
        return;
    }
    if (!started) {
        points.clear();
    }
    const Platform::Vector3 last = points.empty() ? _origin.Position() : points.back();
    points.resize(count, last);
}

template <typename Visit>
bool TrajectoryDrawer::Fly(Platform::Vector3 from, Platform::Vector3 velocity, int steps, Visit& visit) {
    Platform::Scene* scene = SimulationScene();
    if (scene == nullptr || _ball == nullptr) {
        return false;
    }
    Platform::PhysicsWorld& world = scene->Physics();
    const Platform::GameObject& original = _ball->GetTransform().Owner();
    Platform::GameObject& copy = Platform::Engine::Current().Prefabs().Instantiate(original, nullptr, scene);
    // The ghost booster moves the real ball to another layer; its preview must fly by the same rules. The
    // world reads layers at each step, so the copy need not leave it for the change.
    copy.SetLayerRecursively(original.Layer());

    Ball* simulated = copy.GetComponent<Ball>();
    Platform::Rigidbody& body =
        simulated != nullptr ? simulated->Body() : *copy.GetComponent<Platform::Rigidbody>();
    body.SetPosition({from.x, from.y, 0.0F});
    // A held ball keeps the spin it had when it was taken and the throw does not stop it; on a bounce the
    // spin turns into sideways speed, so the copy must spin as well.
    body.SetAngularVelocity(_ball->Body().AngularVelocity());
    body.SetVelocity(velocity);

    // The copy's own record of its last touch only tells that a touch happened: it starts wherever the
    // prefab left it.
    Platform::Vector3 touched = simulated != nullptr ? simulated->LastPosition() : Platform::Vector3::Zero();
    Step step{{from.x, from.y, 0.0F}, {from.x, from.y, 0.0F}};
    const float dt = Platform::Time::FixedDeltaTime();
    const Platform::Transform& flown = body.GetTransform();
    for (int i = 0; i < steps; ++i) {
        world.Simulate(dt);
        step.Position = flown.Position();
        if (simulated != nullptr && simulated->LastPosition() != touched) {
            touched = simulated->LastPosition();
            step.LastContact = touched;
        }
        if (!visit(step)) {
            break;
        }
    }
    // Destruction waits for the end of the frame; switched off, the copy is out of the world at once.
    copy.SetActive(false);
    Platform::GameObject::Destroy(copy);
    return true;
}

bool TrajectoryDrawer::Predict(Platform::Vector3 from, Platform::Vector3 velocity, int steps,
                               const std::function<bool(const Step&)>& visit) {
    return Fly(from, velocity, steps, visit);
}

void TrajectoryDrawer::Dispose() {
    Platform::Scene* scene = SimulationScene();
    _scene = 0;
    if (scene != nullptr) {
        Platform::Engine::Current().Scenes().UnloadSceneAsync(*scene);
        Platform::Log::Debug("Simulation scene unloaded");
    }
}

void TrajectoryDrawer::OnDestroy() {
    Dispose();
}

}  // namespace Swishfall::Core::Basketball

/*
 * Owns a scene's root objects and creates its physics world only when Physics() is first called.
 * Objects enter through CreateGameObject or AdoptRoot and leave through ReleaseRoot, which hands
 * ownership back to the caller. TearDown empties the scene but keeps the physics world until the
 * destructor runs.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"

namespace Platform {

Scene::Scene(int handle, int buildIndex, std::string name)
    : _handle(handle), _buildIndex(buildIndex), _name(std::move(name)) {}

Scene::~Scene() {
    // Objects go before the world their bodies live in.
    _roots.Clear();
    _physics.reset();
}

GameObject& Scene::CreateGameObject(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    return _roots.Add(std::move(object));
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(_roots.Count());
    for (const auto& root : _roots) {
        result.push_back(root.get());
    }
    return result;
}

PhysicsWorld& Scene::Physics() {
    if (!_physics) {
        _physics = std::make_unique<PhysicsWorld>();
    }
    return *_physics;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    _roots.Add(std::move(object));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& object) {
    return _roots.Take(object);
}

void Scene::TearDown() {
    // Indexes and reads the count again on each pass, so no iterator is held while a root's
    // TearDown runs.
    for (std::size_t i = 0; i < _roots.Count(); ++i) {
        _roots[i]->TearDown();
    }
    _roots.Clear();
    _loaded = false;
}

}  // namespace Platform

#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"

namespace Platform {

Scene::Scene(int handle, int buildIndex, std::string name)
    : _handle(handle), _buildIndex(buildIndex), _name(std::move(name)) {}

Scene::~Scene() {
    // Objects go before the world their bodies live in.
    _roots.clear();
    _physics.reset();
}

GameObject& Scene::CreateGameObject(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *object;
    _roots.push_back(std::move(object));
    Engine::NoteLiveSetChanged();
    return ref;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(_roots.size());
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
    _roots.push_back(std::move(object));
    Engine::NoteLiveSetChanged();
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& object) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            _roots.erase(it);
            Engine::NoteLiveSetChanged();
            return owned;
        }
    }
    return nullptr;
}

void Scene::TearDown() {
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        _roots[i]->TearDown();
    }
    _roots.clear();
    _loaded = false;
    Engine::NoteLiveSetChanged();
}

}  // namespace Platform

/*
 * Keeps a table of named builders and makes objects by running them. The static Prefabs functions
 * forward to the current engine's registry. Copying an object goes back through instantiation by
 * name, using the prefab name stored on the object when it was built.
 */
#include "platform/engine/Prefabs.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Platform {

void PrefabRegistry::Register(std::string name, PrefabBuilder builder) {
    // Checked first because emplace would silently keep the old builder and drop the new one.
    if (_builders.contains(name)) {
        throw std::logic_error("Prefab \"" + name + "\" is registered twice");
    }
    _builders.emplace(std::move(name), std::move(builder));
}

GameObject& PrefabRegistry::Instantiate(const std::string& name, Transform* parent, Scene* scene) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        throw std::out_of_range("No prefab is registered as \"" + name + "\"");
    }
    // An explicit scene wins even over the parent's own; the engine is consulted only when both
    // pointers are null.
    Scene& target = scene != nullptr    ? *scene
                    : parent != nullptr ? parent->Owner().GetScene()
                                        : Engine::Current().Scenes().GetActiveScene();
    GameObject& object = it->second(target, parent);
    // A name already set is kept: if builder "A" returns Instantiate("B"), the object stays "B",
    // and copying it re-runs only B.
    if (object.PrefabName().empty()) {
        object.SetPrefabName(name);
    }
    return object;
}

GameObject& PrefabRegistry::Instantiate(const GameObject& original, Transform* parent, Scene* scene) {
    if (original.PrefabName().empty()) {
        throw std::logic_error("\"" + original.Name() + "\" was not built by a prefab and cannot be copied");
    }
    // The original's parent and scene are not inherited, and below the root nothing is copied.
    GameObject& copy = Instantiate(original.PrefabName(), parent, scene);
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    return copy;
}

void Prefabs::Register(std::string name, PrefabBuilder builder) {
    Engine::Current().Prefabs().Register(std::move(name), std::move(builder));
}

GameObject& Prefabs::Instantiate(const std::string& name, Transform* parent, Scene* scene) {
    return Engine::Current().Prefabs().Instantiate(name, parent, scene);
}

GameObject& Prefabs::Instantiate(const GameObject& original, Transform* parent, Scene* scene) {
    return Engine::Current().Prefabs().Instantiate(original, parent, scene);
}

}  // namespace Platform

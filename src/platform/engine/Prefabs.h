#pragma once

#include <functional>
#include <map>
#include <string>

namespace Platform {

class GameObject;
class Scene;
class Transform;

// Builds a fresh hierarchy in `scene`, under `parent` when given, with its references wired.
using PrefabBuilder = std::function<GameObject&(Scene& scene, Transform* parent)>;

// Prefabs are named builders. Copying an object that a prefab built re-runs that prefab.
class PrefabRegistry {
public:
    // Throws std::logic_error for a name registered twice.
    void Register(std::string name, PrefabBuilder builder);
    bool IsRegistered(const std::string& name) const { return _builders.contains(name); }

    // Into `scene`, else the parent's scene, else the active scene. Throws std::out_of_range for an
    // unknown name.
    GameObject& Instantiate(const std::string& name, Transform* parent = nullptr, Scene* scene = nullptr);
    // Re-runs the prefab that built `original` and copies its local pose; throws std::logic_error if no
    // prefab built it.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, Scene* scene = nullptr);

private:
    std::map<std::string, PrefabBuilder, std::less<>> _builders;
};

// The current engine's prefabs.
class Prefabs {
public:
    static void Register(std::string name, PrefabBuilder builder);
    static GameObject& Instantiate(const std::string& name, Transform* parent = nullptr,
                                   Scene* scene = nullptr);
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   Scene* scene = nullptr);
};

}  // namespace Platform

/*
 * Declares a scene that owns its root objects and a physics world, which exists only after the
 * first Physics() call. The private ownership moves are open to the friend classes, so a root can
 * change scenes without being destroyed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/LiveSet.h"

namespace Platform {

class GameObject;
class PhysicsWorld;

// A loaded scene: its root objects and its own physics world.
class Scene {
public:
    Scene(int handle, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int Handle() const { return _handle; }
    // -1 for scenes created at run time.
    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }

    GameObject& CreateGameObject(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t RootCount() const { return _roots.Count(); }

    PhysicsWorld& Physics();
    // Tests for a physics world without creating one, which a call to Physics() would do.
    bool HasPhysics() const { return _physics != nullptr; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;
    friend class LiveSet;

    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    void TearDown();

    int _handle;
    int _buildIndex;
    std::string _name;
    // True from construction until TearDown clears it.
    bool _loaded = true;
    HierarchyList<GameObject> _roots;
    std::unique_ptr<PhysicsWorld> _physics;
};

}  // namespace Platform

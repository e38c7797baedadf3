#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LiveSet.h"
#include "platform/engine/Transform.h"

namespace Platform {

class Scene;

inline constexpr int LAYER_COUNT = 32;

// A scene object: a name, a layer, an active flag, a transform and components. An object owns its
// components and its children; a scene owns its root objects. Pointers to objects and components stay
// valid until their destruction takes effect at the end of a frame; what keeps one longer holds a
// GameObjectHandle or a ComponentHandle, which reads as gone from then on.
class GameObject {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new root object in the active scene, or a child of `parent` (in the parent's scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Moves a root object into the scene that survives every load.
    static void DontDestroyOnLoad(GameObject& object);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return _destroyPending; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children.All(); }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components.All(); }

    // The prefab that built this object, if any; copying the object re-runs that prefab.
    const std::string& PrefabName() const { return _prefabName; }
    void SetPrefabName(std::string name) { _prefabName = std::move(name); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->IsDestroyPending()) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroyPending()) {
                result.push_back(typed);
            }
        }
        return result;
    }

    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (T* c : GetComponents<T>()) {
            out.push_back(c);
        }
        for (const auto& child : _children) {
            child->CollectComponentsInChildren(out, includeInactive);
        }
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectComponentsInChildren(result, includeInactive);
        return result;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->_parent) {
            if (T* c = o->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;
    friend class GameObjectHandle;

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable/OnDisable for the subtree after a change of active-in-hierarchy.
    void PropagateActiveChange();
    // Brings the cached active-in-hierarchy flag of this subtree up to date after a change to an active
    // flag, a parent or a teardown on the path from the root.
    void RefreshActiveInHierarchy();
    void MarkDestroyPending();
    // Immediate teardown of the subtree: OnDisable then OnDestroy, children first.
    void TearDown();
    void SetSceneRecursive(Scene& scene);
    // Handles to this object, its components and its descendants read as gone from now on.
    void ReleaseHandles();

    Detail::HandleKey _handleKey;
    std::string _name;
    int _layer = 0;
    LiveFlag _activeSelf{true};
    LiveFlag _destroyPending{false};
    bool _tornDown = false;
    // Active, not torn down, and so is every ancestor; read every frame for every component.
    bool _activeInHierarchy = true;
    Scene* _scene;
    GameObject* _parent = nullptr;
    std::string _prefabName;
    Transform _transform;
    HierarchyList<Component> _components;
    HierarchyList<GameObject> _children;
};

}  // namespace Platform

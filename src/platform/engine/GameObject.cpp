/*
 * Keeps an object tree's ownership, active state and teardown consistent. Flag changes go in two
 * steps: RefreshActiveInHierarchy first updates the cached flags of the whole subtree, then
 * PropagateActiveChange runs the component callbacks, which therefore see settled values. Destroy
 * only queues with the engine, which later calls TearDown for the callbacks and then frees the
 * object. Handles are released when the destructor starts.
 */
#include "platform/engine/GameObject.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Platform {

namespace {
// Uses TryCurrent because Current would throw when an object is torn down with no engine alive.
void StopRoutinesOf(const Component& component) {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->Routines().StopOwnedBy(&component);
    }
}
}  // namespace

GameObject::GameObject(std::string name, Scene& scene)
    : _handleKey(Detail::HandleTable::Acquire(this)),
      _name(std::move(name)),
      _scene(&scene),
      _transform(*this) {}

GameObject::~GameObject() {
    // Before any member goes: nothing reaches a half-destroyed object, component or child through a handle.
    ReleaseHandles();
}

void GameObject::ReleaseHandles() {
    // A parent's destructor releases its descendants' keys before their own destructors come here
    // again; the repeat does nothing, since the table ignores a key whose generation has passed.
    Detail::HandleTable::Release(_handleKey);
    for (const auto& component : _components) {
        component->ReleaseHandle();
    }
    for (const auto& child : _children) {
        child->ReleaseHandles();
    }
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    if (parent == nullptr) {
        return Engine::Current().Scenes().GetActiveScene().CreateGameObject(std::move(name));
    }
    GameObject& parentObject = parent->Owner();
    auto object = std::make_unique<GameObject>(std::move(name), parentObject.GetScene());
    object->_parent = &parentObject;
    // The flag starts as true, so under an inactive parent it must be corrected before a component
    // is attached. No callbacks are needed, as the object is still empty.
    object->RefreshActiveInHierarchy();
    GameObject& ref = *object;
    parentObject._children.Add(std::move(object));
    return ref;
}

void GameObject::Destroy(GameObject& object) {
    Engine::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    Engine::Current().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    // Scenes own root objects only, so the whole tree containing the object moves, not just the
    // object.
    GameObject* root = &object;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    SceneManager& scenes = Engine::Current().Scenes();
    scenes.MoveGameObjectToScene(*root, scenes.DontDestroyOnLoadScene());
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        throw std::out_of_range("Layer " + std::to_string(layer) + " of \"" + _name + "\" is outside 0..31");
    }
    _layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    // An invalid layer throws here, before a child has been changed.
    SetLayer(layer);
    for (const auto& child : _children) {
        child->SetLayerRecursively(layer);
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const bool active = _activeSelf && !_tornDown && (_parent == nullptr || _parent->_activeInHierarchy);
    if (active == _activeInHierarchy) {
        return;  // the children's flags depend on this one only, so they are right too
    }
    _activeInHierarchy = active;
    for (const auto& child : _children) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    const bool before = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent only _activeSelf changes: the object was inactive in the hierarchy
    // before and still is, so no callbacks run.
    if (before != _activeInHierarchy) {
        PropagateActiveChange();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._owner = this;
    _components.Add(std::move(component));
    // On an inactive object this waits until PropagateActiveChange reaches the component on
    // activation.
    if (ActiveInHierarchy()) {
        ref.RefreshEnabledState();
    }
}

void GameObject::PropagateActiveChange() {
    const bool active = ActiveInHierarchy();
    // Indices, not iterators: a callback may add components or children.
    for (std::size_t i = 0; i < _components.Count(); ++i) {
        Component& c = *_components[i];
        c.RefreshEnabledState();
        if (!active) {
            StopRoutinesOf(c);
        }
    }
    // Callbacks may add or reparent children, so the walk uses a copy. The pointers stay valid
    // because destruction is deferred.
    std::vector<GameObject*> children;
    children.reserve(_children.Count());
    for (const auto& child : _children) {
        children.push_back(child.get());
    }
    for (GameObject* child : children) {
        // A child that is itself inactive saw no change, and one that a callback moved to another
        // parent no longer belongs to this walk.
        if (child->_activeSelf && child->_parent == this) {
            child->PropagateActiveChange();
        }
    }
}

void GameObject::MarkDestroyPending() {
    _destroyPending = true;
    for (const auto& child : _children) {
        child->MarkDestroyPending();
    }
}

void GameObject::TearDown() {
    if (_tornDown) {
        return;
    }
    for (std::size_t i = 0; i < _components.Count(); ++i) {
        Component& c = *_components[i];
        if (c._enableNotified) {
            // Cleared before the call, so a nested or later pass does not send OnDisable twice.
            c._enableNotified = false;
            c.OnDisable();
        }
        StopRoutinesOf(c);
    }
    // Set only after the OnDisable calls, which still see the object's previous active state; the
    // OnDestroy calls below see the whole subtree as inactive.
    _tornDown = true;
    RefreshActiveInHierarchy();
    for (std::size_t i = 0; i < _components.Count(); ++i) {
        Component& c = *_components[i];
        // OnDestroy pairs with Awake: a component that was never awoken gets neither.
        if (c._awoken) {
            c.OnDestroy();
        }
    }
    for (std::size_t i = 0; i < _children.Count(); ++i) {
        _children[i]->TearDown();
    }
}

void GameObject::SetSceneRecursive(Scene& scene) {
    Scene& from = *_scene;
    _scene = &scene;
    for (std::size_t i = 0; i < _components.Count(); ++i) {
        ComponentEvents::MovedToScene(*_components[i], from, scene);
    }
    for (const auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

}  // namespace Platform

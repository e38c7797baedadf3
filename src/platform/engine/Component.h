#pragma once

#include <cstdint>

#include "platform/engine/Handle.h"
#include "platform/engine/LiveSet.h"

namespace Platform {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Scene;
class Routine;
struct RoutineHandle;

// Base of every scene component. The engine rules the game relies on:
// - Awake runs once, when the component is added to an object that is active in the hierarchy, or else
//   on the object's first activation; OnEnable follows whenever the component becomes active and enabled.
// - Start runs once, before the component's first Update.
// - OnDisable runs when it stops being active and enabled; OnDestroy runs when its destruction takes effect,
//   which is at the end of the frame in which Destroy was called.
// - Routines a component owns stop when its object is deactivated or the component is destroyed.
//
// A ComponentHandle to a component reads as gone from the moment its destruction takes effect.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Destroy was called; the component still exists until the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }

    // Routines owned by this component (include Routine.h to call these).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The frame's own calls. These base versions do nothing and say so, and the frame stops calling a
    // component that has none of its own: most have none, and the passes visit every live component.
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void FixedUpdate() { _noFixedUpdate = true; }

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Engine-internal: the object was moved from one scene to another (physics re-registers its bodies).
    virtual void OnMovedToScene(Scene& /*from*/, Scene& /*to*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentEvents;
    friend Detail::HandleKey Detail::KeyOf(const Component& component);

    void RunAwake();
    void RefreshEnabledState();
    void RunStart();
    // Handles to this component read as gone from now on.
    void ReleaseHandle() { Detail::HandleTable::Release(_handleKey); }

    Detail::HandleKey _handleKey;
    GameObject* _owner = nullptr;
    LiveFlag _enabled{true};
    bool _awoken = false;
    bool _started = false;
    bool _enableNotified = false;
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    bool _noFixedUpdate = false;
    LiveFlag _destroyPending{false};
};

// Lets the physics world deliver contact callbacks to any component without making them public.
class ComponentEvents {
public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void CollisionEnter(Component& c, const Collision& collision) { c.OnCollisionEnter(collision); }
    static void CollisionStay(Component& c, const Collision& collision) { c.OnCollisionStay(collision); }
    static void CollisionExit(Component& c, const Collision& collision) { c.OnCollisionExit(collision); }
    static void MovedToScene(Component& c, Scene& from, Scene& to) { c.OnMovedToScene(from, to); }
};

}  // namespace Platform

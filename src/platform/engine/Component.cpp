/*
 * Drives a component's lifecycle callbacks from its object's active state and its own flags.
 * SetEnabled leads to RefreshEnabledState, which runs Awake before any OnEnable. Coroutines go to
 * the current engine's scheduler, with this component as their owner.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"

namespace Platform {

Component::Component() : _handleKey(Detail::HandleTable::Acquire(static_cast<Component*>(this))) {}

Component::~Component() {
    ReleaseHandle();
}

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current().Routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    Engine::Current().Routines().StopOwnedBy(this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyPending && _owner->ActiveInHierarchy();
}

void Component::RunAwake() {
    if (_awoken) {
        return;
    }
    // Set before the call, so that an Awake which leads back here does not run a second time.
    _awoken = true;
    Awake();
}

void Component::RefreshEnabledState() {
    const bool objectActive = _owner->ActiveInHierarchy();
    // Awake depends on the object alone: a disabled component on an active object gets it, but no
    // OnEnable.
    if (objectActive) {
        RunAwake();
    }
    const bool shouldBeOn = objectActive && _enabled && !_destroyPending;
    // _enableNotified holds which callback went out last, so the two alternate and a refresh
    // without a change calls neither.
    if (shouldBeOn && !_enableNotified) {
        _enableNotified = true;
        OnEnable();
    } else if (!shouldBeOn && _enableNotified) {
        _enableNotified = false;
        OnDisable();
    }
}

void Component::RunStart() {
    if (_started) {
        return;
    }
    _started = true;
    Start();
}

}  // namespace Platform

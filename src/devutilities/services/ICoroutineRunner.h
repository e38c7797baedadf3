#pragma once

#include <functional>

#include "platform/engine/Routine.h"

namespace DevUtilities::Services {

// The application's one host of resumable tasks. Every handle it returns can be passed to StopCoroutine;
// a stopped task never calls its action again.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;

    virtual void StopAllCoroutines() = 0;
    // Runs the routine at once, up to its first wait, before returning.
    virtual Platform::RoutineHandle StartCoroutine(Platform::Routine routine) = 0;
    virtual void StopCoroutine(Platform::RoutineHandle handle) = 0;
    // Calls `action` once after `delay` seconds of game time; never inside this call, even for 0.
    virtual Platform::RoutineHandle DelayedAction(float delay, std::function<void()> action) = 0;
    // Calls `action` at the end of every frame, starting with the current one.
    virtual Platform::RoutineHandle OnUpdate(std::function<void()> action) = 0;
    // Calls `action` after every physics step.
    virtual Platform::RoutineHandle OnFixedUpdate(std::function<void()> action) = 0;
};

}  // namespace DevUtilities::Services

/*
 * Turns delayed, per-frame and per-physics-step callbacks into coroutines on the engine's
 * scheduler. Each action is wrapped in a routine and started through StartCoroutine, which names
 * this runner as the owner; StopAllCoroutines relies on that owner to pick what to stop.
 */
#include "devutilities/services/CoroutineRunner.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"

namespace DevUtilities::Services {

namespace {

using Platform::Routine;

// The parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle once the starting call has returned.
Routine CallAfter(float delay, std::function<void()> action) {
    co_await Platform::WaitForSeconds(delay);
    action();
}

template <class Wait>
Routine CallForever(std::function<void()> action) {
    for (;;) {
        // Waiting comes first, so the action never runs inside the call that starts the routine.
        co_await Wait{};
        action();
    }
}

Platform::RoutineScheduler& Scheduler() {
    return Platform::Engine::Current().Routines();
}

}  // namespace

void CoroutineRunner::StopAllCoroutines() {
    Scheduler().StopOwnedBy(this);
}

Platform::RoutineHandle CoroutineRunner::StartCoroutine(Routine routine) {
    return Scheduler().Start(std::move(routine), this);
}

void CoroutineRunner::StopCoroutine(Platform::RoutineHandle handle) {
    Scheduler().Stop(handle);
}

// An empty action would throw on every call; such a task is not started and its handle is none.
Platform::RoutineHandle CoroutineRunner::DelayedAction(float delay, std::function<void()> action) {
    if (!action) {
        return {};
    }
    return StartCoroutine(CallAfter(delay, std::move(action)));
}

Platform::RoutineHandle CoroutineRunner::OnUpdate(std::function<void()> action) {
    if (!action) {
        return {};
    }
    return StartCoroutine(CallForever<Platform::WaitForEndOfFrame>(std::move(action)));
}

Platform::RoutineHandle CoroutineRunner::OnFixedUpdate(std::function<void()> action) {
    if (!action) {
        return {};
    }
    return StartCoroutine(CallForever<Platform::WaitForFixedUpdate>(std::move(action)));
}

}  // namespace DevUtilities::Services

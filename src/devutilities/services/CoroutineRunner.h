#pragma once

#include <functional>

#include "devutilities/services/ICoroutineRunner.h"
#include "platform/engine/Component.h"

namespace DevUtilities::Services {

// Hosts tasks on the engine's scheduler, owned by this component: they stop if its object is deactivated
// or destroyed, so the one application-wide runner lives on an object that survives scene loads.
class CoroutineRunner final : public Platform::Component, public ICoroutineRunner {
public:
    void StopAllCoroutines() override;
    Platform::RoutineHandle StartCoroutine(Platform::Routine routine) override;
    void StopCoroutine(Platform::RoutineHandle handle) override;
    Platform::RoutineHandle DelayedAction(float delay, std::function<void()> action) override;
    Platform::RoutineHandle OnUpdate(std::function<void()> action) override;
    Platform::RoutineHandle OnFixedUpdate(std::function<void()> action) override;
};

}  // namespace DevUtilities::Services

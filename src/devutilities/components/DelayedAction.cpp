#include "devutilities/components/DelayedAction.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"

namespace DevUtilities::Components {

namespace {

Platform::Routine InvokeLater(float delay, const DelayedAction& target) {
    co_await Platform::WaitForSeconds(delay);
    target.InvokeEvent();
}

}  // namespace

DelayedAction::~DelayedAction() {
    // The pending routines point at this component.
    if (Platform::Engine* engine = Platform::Engine::TryCurrent()) {
        for (Platform::RoutineHandle handle : _pending) {
            engine->Routines().Stop(handle);
        }
    }
}

void DelayedAction::Execute() {
    Platform::RoutineScheduler& routines = Platform::Engine::Current().Routines();
    std::erase_if(_pending, [&](Platform::RoutineHandle h) { return !routines.IsRunning(h); });
    // Not owned by this component, so deactivating the object does not cancel it.
    _pending.push_back(routines.Start(InvokeLater(_delay, *this)));
}

}  // namespace DevUtilities::Components

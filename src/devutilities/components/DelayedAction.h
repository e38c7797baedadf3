#pragma once

#include <vector>

#include "devutilities/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace DevUtilities::Components {

// Raises its event `delay` seconds of game time after each Execute; several calls schedule several
// raises. Like a delayed call by name, a pending raise survives deactivation of the object and is
// cancelled when the component is destroyed.
class DelayedAction final : public Platform::Component {
public:
    explicit DelayedAction(float delay = 0.0F) : _delay(delay) {}
    ~DelayedAction() override;

    float Delay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }
    DevUtilities::Event<>& Event() { return _event; }

    void Execute();
    void InvokeEvent() const { _event.Invoke(); }

private:
    float _delay;
    DevUtilities::Event<> _event;
    std::vector<Platform::RoutineHandle> _pending;
};

}  // namespace DevUtilities::Components

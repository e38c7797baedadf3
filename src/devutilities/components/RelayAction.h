#pragma once

#include "devutilities/Event.h"
#include "platform/engine/Component.h"

namespace DevUtilities::Components {

// Raises its event on demand, for callers that hold the component rather than its listeners.
class RelayAction final : public Platform::Component {
public:
    void Execute() const { _event.Invoke(); }
    DevUtilities::Event<>& Event() { return _event; }

private:
    DevUtilities::Event<> _event;
};

}  // namespace DevUtilities::Components

#pragma once

#include "devutilities/ComponentSubscription.h"
#include "devutilities/Event.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "platform/engine/Component.h"

namespace Swishfall::Core::Basketball {

// The booster pickup in a playground. It switches its object off in Awake, so build it on an active object
// (on an inactive one Awake would wait for the first switch-on and undo it); the match state switches it on
// to offer a booster and off again once it is claimed. Which balls can claim it is the dispatcher's
// layer mask, scene data of the playground.
class BoosterTrigger final : public Platform::Component {
public:
    // The dispatcher is part of the same playground and must outlive this component.
    explicit BoosterTrigger(DevUtilities::Components::TriggerDispatcher3D& dispatcher)
        : _dispatcher(dispatcher) {}

    // A collider in the dispatcher's mask entered. The trigger stays on: the handler decides.
    DevUtilities::Event<> Claimed;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DevUtilities::Components::TriggerDispatcher3D& _dispatcher;
    DevUtilities::ComponentSubscription _enter;
};

}  // namespace Swishfall::Core::Basketball

/*
 * Raises the given event with this dispatcher and the other collider, if the layer of that
 * collider's owner is in the mask.
 */
#include "devutilities/components/TriggerDispatcher2D.h"

#include "devutilities/extensions/LayerMaskExtensions.h"
#include "platform/engine/GameObject.h"

namespace DevUtilities::Components {

void TriggerDispatcher2D::Relay(const ContactEvent& event, Platform::Collider& other) {
    if (Extensions::Contains(static_cast<std::int32_t>(_mask), other.Owner().Layer())) {
        event.Invoke(*this, other);
    }
}

}  // namespace DevUtilities::Components

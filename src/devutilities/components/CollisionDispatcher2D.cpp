/*
 * Passes on a collision as a Collision2D, and only when the other object's layer is in the mask.
 */
#include "devutilities/components/CollisionDispatcher2D.h"

#include "devutilities/extensions/LayerMaskExtensions.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"

namespace DevUtilities::Components {

void CollisionDispatcher2D::Relay(const ContactEvent& event, const Platform::Collision& collision) {
    const Platform::GameObject* other = collision.GameObject;
    // Without a game object the collider's owner supplies the layer; with neither, the contact is
    // dropped and no event is raised.
    if (other == nullptr && collision.Collider != nullptr) {
        other = &collision.Collider->Owner();
    }
    if (other != nullptr && Extensions::Contains(static_cast<std::int32_t>(_mask), other->Layer())) {
        event.Invoke(*this, Collision2D::From(collision));
    }
}

}  // namespace DevUtilities::Components

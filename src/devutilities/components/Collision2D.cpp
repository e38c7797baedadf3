/*
 * Flattens an engine collision into the play plane by dropping z, so a contact at (1, 2, 3)
 * becomes (1, 2).
 */
#include "devutilities/components/Collision2D.h"

namespace DevUtilities::Components {

Collision2D Collision2D::From(const Platform::Collision& collision) {
    Collision2D flat;
    // These pointers are copied without ownership, so the record must not be used after the
    // objects are gone.
    flat.Collider = collision.Collider;
    flat.Rigidbody = collision.Rigidbody;
    flat.GameObject = collision.GameObject;
    flat.RelativeVelocity = {collision.RelativeVelocity.x, collision.RelativeVelocity.y};
    flat.Contacts.reserve(collision.Contacts.size());
    for (const Platform::ContactPoint& contact : collision.Contacts) {
        flat.Contacts.push_back({{contact.Point.x, contact.Point.y},
                                 {contact.Normal.x, contact.Normal.y},
                                 contact.Separation,
                                 contact.ThisCollider,
                                 contact.OtherCollider});
    }
    return flat;
}

}  // namespace DevUtilities::Components

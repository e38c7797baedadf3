#pragma once

#include <cstdint>
#include <type_traits>

#include "devutilities/Event.h"
#include "devutilities/extensions/LayerMaskExtensions.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"

namespace DevUtilities::Components {

// Relays this object's collision contacts as events, for other objects whose layer is in the mask. The 2D
// and 3D dispatchers differ only in the type their listeners see and the record they get: `Record` is either
// the engine's collision itself or a type made from it by `Record::From`.
template <class Self, class Record>
class CollisionDispatcher : public Platform::Component {
public:
    using ContactEvent = DevUtilities::Event<Self&, const Record&>;

    explicit CollisionDispatcher(std::uint32_t mask) : _mask(mask) {}

    std::uint32_t Mask() const { return _mask; }
    void SetMask(std::uint32_t mask) { _mask = mask; }

    ContactEvent CollisionEnter;
    ContactEvent CollisionExit;
    ContactEvent CollisionStay;

protected:
    void OnCollisionEnter(const Platform::Collision& collision) override { Relay(CollisionEnter, collision); }
    void OnCollisionStay(const Platform::Collision& collision) override { Relay(CollisionStay, collision); }
    void OnCollisionExit(const Platform::Collision& collision) override { Relay(CollisionExit, collision); }

private:
    void Relay(const ContactEvent& event, const Platform::Collision& collision) {
        const Platform::GameObject* other = collision.GameObject;
        if (other == nullptr && collision.Collider != nullptr) {
            other = &collision.Collider->Owner();
        }
        if (other == nullptr || !Extensions::Contains(static_cast<std::int32_t>(_mask), other->Layer())) {
            return;
        }
        if constexpr (std::is_same_v<Record, Platform::Collision>) {
            event.Invoke(static_cast<Self&>(*this), collision);
        } else {
            event.Invoke(static_cast<Self&>(*this), Record::From(collision));
        }
    }

    std::uint32_t _mask;
};

}  // namespace DevUtilities::Components

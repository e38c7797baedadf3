#pragma once

#include <cstdint>

#include "devutilities/Event.h"
#include "devutilities/components/Collision2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"

namespace DevUtilities::Components {

// Relays this object's collision contacts as play-plane records, for other objects whose layer is in the
// mask.
class CollisionDispatcher2D final : public Platform::Component {
public:
    using ContactEvent = DevUtilities::Event<CollisionDispatcher2D&, const Collision2D&>;

    explicit CollisionDispatcher2D(std::uint32_t mask = 0) : _mask(mask) {}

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
    void Relay(const ContactEvent& event, const Platform::Collision& collision);

    std::uint32_t _mask;
};

}  // namespace DevUtilities::Components

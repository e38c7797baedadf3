#pragma once

#include <cstdint>

#include "devutilities/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"

namespace DevUtilities::Components {

// Relays this object's collision contacts as events, for other objects whose layer is in the mask.
class CollisionDispatcher3D final : public Platform::Component {
public:
    using ContactEvent = DevUtilities::Event<CollisionDispatcher3D&, const Platform::Collision&>;

    explicit CollisionDispatcher3D(std::uint32_t mask = 0) : _mask(mask) {}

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

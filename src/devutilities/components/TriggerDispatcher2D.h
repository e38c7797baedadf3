#pragma once

#include <cstdint>

#include "devutilities/Event.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"

namespace DevUtilities::Components {

// Relays this object's trigger contacts in the play plane as events, for colliders whose object's layer is
// in the mask. The world's colliders all lie in that plane, so they are the 2D colliders too.
class TriggerDispatcher2D final : public Platform::Component {
public:
    using ContactEvent = DevUtilities::Event<TriggerDispatcher2D&, Platform::Collider&>;

    explicit TriggerDispatcher2D(std::uint32_t mask = 0) : _mask(mask) {}

    std::uint32_t Mask() const { return _mask; }
    void SetMask(std::uint32_t mask) { _mask = mask; }

    ContactEvent TriggerEnter;
    ContactEvent TriggerExit;
    ContactEvent TriggerStay;

protected:
    void OnTriggerEnter(Platform::Collider& other) override { Relay(TriggerEnter, other); }
    void OnTriggerStay(Platform::Collider& other) override { Relay(TriggerStay, other); }
    void OnTriggerExit(Platform::Collider& other) override { Relay(TriggerExit, other); }

private:
    void Relay(const ContactEvent& event, Platform::Collider& other);

    std::uint32_t _mask;
};

}  // namespace DevUtilities::Components

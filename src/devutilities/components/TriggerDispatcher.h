#pragma once

#include <cstdint>

#include "devutilities/Event.h"
#include "devutilities/extensions/LayerMaskExtensions.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace DevUtilities::Components {

// Relays this object's trigger contacts as events, for colliders whose object's layer is in the mask. The
// 2D and 3D dispatchers differ only in the type their listeners see, so each passes itself as `Self`.
template <class Self>
class TriggerDispatcher : public Platform::Component {
public:
    using ContactEvent = DevUtilities::Event<Self&, Platform::Collider&>;

    explicit TriggerDispatcher(std::uint32_t mask) : _mask(mask) {}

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
    void Relay(const ContactEvent& event, Platform::Collider& other) {
        if (Extensions::Contains(static_cast<std::int32_t>(_mask), other.Owner().Layer())) {
            event.Invoke(static_cast<Self&>(*this), other);
        }
    }

    std::uint32_t _mask;
};

}  // namespace DevUtilities::Components

/*
 * Gives trigger listeners a TriggerDispatcher3D& as sender; the relaying is inherited.
 */
#pragma once

#include <cstdint>

#include "devutilities/components/TriggerDispatcher.h"

namespace DevUtilities::Components {

class TriggerDispatcher3D final : public TriggerDispatcher<TriggerDispatcher3D> {
public:
    // Mask 0 contains no layer, so nothing is relayed until SetMask.
    explicit TriggerDispatcher3D(std::uint32_t mask = 0) : TriggerDispatcher(mask) {}
};

}  // namespace DevUtilities::Components

#pragma once

#include <cstdint>

#include "devutilities/components/TriggerDispatcher.h"

namespace DevUtilities::Components {

// Trigger contacts in the play plane. The world's colliders all lie in that plane, so they are the 2D
// colliders too.
class TriggerDispatcher2D final : public TriggerDispatcher<TriggerDispatcher2D> {
public:
    explicit TriggerDispatcher2D(std::uint32_t mask = 0) : TriggerDispatcher(mask) {}
};

}  // namespace DevUtilities::Components

/*
 * Binds the shared collision dispatcher to Collision2D, the converted record its listeners
 * receive.
 */
#pragma once

#include <cstdint>

#include "devutilities/components/Collision2D.h"
#include "devutilities/components/CollisionDispatcher.h"

namespace DevUtilities::Components {

// Contacts as play-plane records.
class CollisionDispatcher2D final : public CollisionDispatcher<CollisionDispatcher2D, Collision2D> {
public:
    // The default mask 0 contains no layer, so Relay raises nothing with it.
    explicit CollisionDispatcher2D(std::uint32_t mask = 0) : CollisionDispatcher(mask) {}
};

}  // namespace DevUtilities::Components

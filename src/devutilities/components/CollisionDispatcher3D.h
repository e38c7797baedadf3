/*
 * Binds the shared collision dispatcher to the engine's own Collision type, so its listeners are
 * typed for the unconverted contact.
 */
#pragma once

#include <cstdint>

#include "devutilities/components/CollisionDispatcher.h"
#include "platform/engine/Physics.h"

namespace DevUtilities::Components {

class CollisionDispatcher3D final : public CollisionDispatcher<CollisionDispatcher3D, Platform::Collision> {
public:
    explicit CollisionDispatcher3D(std::uint32_t mask = 0) : CollisionDispatcher(mask) {}
};

}  // namespace DevUtilities::Components

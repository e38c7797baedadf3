#pragma once

#include <cstdint>

namespace DevUtilities::Components {

// The lifecycle moment a BehaviourDispatcher relays. The values look like flags but a dispatcher holds
// exactly one and compares for equality.
enum class BehaviourDispatcherMethod : std::int32_t {
    Awake = 0,
    Start = 1,
    OnEnable = 2,
    OnDisable = 4,
    OnDestroy = 8,
    Update = 16,
    LateUpdate = 32,
    FixedUpdate = 64,
};

}  // namespace DevUtilities::Components

#pragma once

#include "platform/engine/Component.h"

namespace Swishfall::Core::Scenes {

// Starts the particle effects on its object and below whenever the object is switched on (an effect stops
// by itself when switched off): the shield's shimmer, the booster's glow.
class PlayEffectsOnEnable final : public Platform::Component {
protected:
    void OnEnable() override;
};

}  // namespace Swishfall::Core::Scenes

#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform {
class ParticleEffect;
}

// Plays one of a scene object's particle effects by its index, for scene events wired up in data.
class PlayFX final : public Platform::Component {
public:
    // The effects belong to the same scene.
    explicit PlayFX(std::vector<Platform::ParticleEffect*> fx) : _fx(std::move(fx)) {}

    // An index without an effect is logged and plays nothing.
    void FXPlay(int index);

    const std::vector<Platform::ParticleEffect*>& Fx() const { return _fx; }

private:
    std::vector<Platform::ParticleEffect*> _fx;
};

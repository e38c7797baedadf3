#pragma once

#include <utility>

#include "platform/audio/AudioClip.h"

namespace Swishfall::AudioSystem {

// One entry of the sound list: the clip to play.
class AudioClipConfig {
public:
    AudioClipConfig() = default;
    explicit AudioClipConfig(Platform::AudioClipPtr clip) : _clip(std::move(clip)) {}

    const Platform::AudioClipPtr& Clip() const { return _clip; }

private:
    Platform::AudioClipPtr _clip;
};

}  // namespace Swishfall::AudioSystem

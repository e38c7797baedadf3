#pragma once

#include "core/match/audio/AudioClipConfig.h"

namespace Swishfall::AudioSystem {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // A one-shot: it overlaps whatever is already playing.
    virtual void Play(const AudioClipConfig& clip) = 0;

protected:
    ISoundPlayer() = default;
    ISoundPlayer(const ISoundPlayer&) = default;
    ISoundPlayer& operator=(const ISoundPlayer&) = default;
};

}  // namespace Swishfall::AudioSystem

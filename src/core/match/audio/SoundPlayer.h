#pragma once

#include "core/match/audio/ISoundPlayer.h"
#include "platform/audio/IAudioOutput.h"

namespace Swishfall::AudioSystem {

// Plays every clip on the one shared sound source. The master switch is the source's master volume,
// which the boot sets from the stored audio setting.
class SoundPlayer final : public ISoundPlayer {
public:
    explicit SoundPlayer(Platform::IAudioOutput& source) : _source(source) {}

    // A config without a clip is a data mistake: it is logged and nothing plays.
    void Play(const AudioClipConfig& clip) override;

private:
    Platform::IAudioOutput& _source;
};

}  // namespace Swishfall::AudioSystem

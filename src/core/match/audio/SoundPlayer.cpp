/*
 * Passes a config's clip to the shared output as a one-shot, after turning away a config whose
 * clip is null.
 */
#include "core/match/audio/SoundPlayer.h"

#include "platform/engine/Log.h"

namespace Swishfall::AudioSystem {

void SoundPlayer::Play(const AudioClipConfig& clip) {
    if (!clip.Clip()) {
        Platform::Log::Warning("SoundPlayer: a sound without a clip was played");
        return;
    }
    _source.PlayOneShot(*clip.Clip());
}

}  // namespace Swishfall::AudioSystem

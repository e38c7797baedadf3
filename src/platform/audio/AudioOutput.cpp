/*
 * Tries the mixer unless headless and falls back to the null output, so the returned pointer is
 * never null and callers need no check for missing sound.
 */
#include "platform/audio/AudioOutput.h"

#include <string>

#include "platform/audio/MixerAudioOutput.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/engine/Log.h"

namespace Platform {

std::unique_ptr<IAudioOutput> AudioOutput::Open(bool headless) {
    if (headless) {
        return std::make_unique<NullAudioOutput>();
    }
    std::string error;
    if (auto mixer = MixerAudioOutput::Open(error)) {
        return mixer;
    }
    Log::Warning("Sound is off: the audio device did not open (" + error + ")");
    return std::make_unique<NullAudioOutput>();
}

}  // namespace Platform

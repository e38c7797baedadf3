/*
 * Records plays instead of sounding them, dropping those made while paused as a real output does.
 */
#include "platform/audio/NullAudioOutput.h"

#include <algorithm>

namespace Platform {

void NullAudioOutput::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (IsPaused()) {
        return;
    }
    if (_played.size() == HISTORY_LIMIT) {
        // Dropping half at once, 512 of 1024, spares shifting the list on every later play.
        _played.erase(_played.begin(), _played.begin() + HISTORY_LIMIT / 2);
    }
    _played.push_back({clip.Name(), std::clamp(volumeScale, 0.0F, 1.0F) * _masterVolume});
    ++_totalPlays;
}

void NullAudioOutput::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.0F, 1.0F);
}

void NullAudioOutput::ClearPlayed() {
    _played.clear();
    _totalPlays = 0;
}

}  // namespace Platform

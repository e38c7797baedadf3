#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/IAudioOutput.h"

namespace Platform {

// Plays nothing and never touches a device: used headless and when no device opens. It keeps what was
// played so that tests can check the game's sounds.
class NullAudioOutput final : public IAudioOutput {
public:
    struct PlayedClip {
        std::string Name;
        // volumeScale x master volume at the moment of the play: what a listener would have heard.
        float Volume = 0.0F;
    };

    // Only the most recent plays are kept, so a long headless run does not grow without bound.
    static constexpr std::size_t HISTORY_LIMIT = 1024;

    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0F) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return _masterVolume; }

    const std::vector<PlayedClip>& Played() const { return _played; }
    std::size_t TotalPlays() const { return _totalPlays; }
    void ClearPlayed();

private:
    std::vector<PlayedClip> _played;
    std::size_t _totalPlays = 0;
    float _masterVolume = 1.0F;
};

}  // namespace Platform

#pragma once

#include "platform/audio/AudioClip.h"

namespace Platform {

// The game's one sound source: fire-and-forget clips that overlap whatever is already playing.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    // `volumeScale` (0..1) scales this play only; the master volume applies on top.
    virtual void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0F) = 0;
    // 0..1 (clamped); applies to sounds already playing too.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    // While paused, what is playing holds where it is and new plays are dropped (a game in the background
    // makes no sound); resuming goes on from there.
    void SetPaused(bool paused) {
        if (paused != _paused) {
            _paused = paused;
            OnPausedChanged(paused);
        }
    }
    bool IsPaused() const { return _paused; }

protected:
    IAudioOutput() = default;
    IAudioOutput(const IAudioOutput&) = default;
    IAudioOutput& operator=(const IAudioOutput&) = default;
    // What the device does about it, beyond dropping new plays (each PlayOneShot checks IsPaused).
    virtual void OnPausedChanged(bool /*paused*/) {}

private:
    bool _paused = false;
};

}  // namespace Platform

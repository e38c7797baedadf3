#pragma once

#include <memory>
#include <string>

#include "platform/audio/IAudioOutput.h"

namespace Platform {

// One-shots through SDL_mixer: each play takes a free channel, so sounds overlap; when every channel is
// busy the oldest sound gives way. Only one can be open at a time (SDL_mixer has one device).
class MixerAudioOutput final : public IAudioOutput {
public:
    static constexpr int DEFAULT_CHANNELS = 16;

    // Null with `error` set when no device opens.
    static std::unique_ptr<MixerAudioOutput> Open(std::string& error, int channels = DEFAULT_CHANNELS);
    // For the end of a thread SDL did not start that opened one: frees what SDL keeps per thread (its
    // error text), which such a thread would otherwise leak.
    static void ReleaseThreadState();
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    // Each clip is converted to the device's format on its first play and kept until the output closes.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0F) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return _masterVolume; }

    int ChannelCount() const { return _channels; }
    // Channels sounding right now.
    int PlayingCount() const;

protected:
    void OnPausedChanged(bool paused) override;

private:
    struct Impl;
    MixerAudioOutput(std::unique_ptr<Impl> impl, int channels);

    std::unique_ptr<Impl> _impl;
    int _channels;
    float _masterVolume = 1.0F;
};

}  // namespace Platform

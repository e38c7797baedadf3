#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/IAudioOutput.h"

namespace Platform {

// An output whose device opens on a worker thread, so that a slow sound server does not hold up the first
// frames. Until the device is there, plays are dropped (a sound heard late is worse than none) and the
// master volume and pause are kept, then applied to the device as it arrives. Every call comes from one
// thread; the worker only runs the opener and hands its result over.
class DeferredAudioOutput final : public IAudioOutput {
public:
    // Runs on the worker: the device, or null with `error` set.
    using Opener = std::function<std::unique_ptr<IAudioOutput>(std::string& error)>;

    explicit DeferredAudioOutput(Opener opener);
    // The SDL_mixer device.
    static std::unique_ptr<DeferredAudioOutput> ForMixer();
    ~DeferredAudioOutput() override;
    DeferredAudioOutput(const DeferredAudioOutput&) = delete;
    DeferredAudioOutput& operator=(const DeferredAudioOutput&) = delete;

    // Starts the worker; later calls do nothing. Before it, this output is silent. SDL starts and stops its
    // parts without locks, so from here until Close no other thread may (the window opens first).
    void Start();
    // Waits for the worker and closes the device; silent from then on. Before SDL's video goes, since the
    // worker may still be starting SDL's audio.
    void Close();
    // True once the worker's result is taken: the device, or the knowledge that none opened.
    bool Settled();
    // The device, once it opened.
    IAudioOutput* Device();
    // Plays dropped because the device was not there yet.
    std::size_t DroppedPlays() const { return _dropped; }

    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0F) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return _masterVolume; }

protected:
    void OnPausedChanged(bool paused) override;

private:
    // Takes the worker's result when it is ready; never waits.
    void Poll();
    void Join();

    Opener _opener;
    std::thread _worker;
    // Written by the worker before `_ready` is set, read by the owner after it reads `_ready` set.
    std::unique_ptr<IAudioOutput> _opened;
    std::string _error;
    std::atomic<bool> _ready{false};
    bool _started = false;
    bool _settled = false;
    std::unique_ptr<IAudioOutput> _device;
    float _masterVolume = 1.0F;
    std::size_t _dropped = 0;
};

}  // namespace Platform

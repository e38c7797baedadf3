/*
 * Hands a device from a worker thread to its owner. Start runs the opener on the worker, which
 * leaves its result and then raises _ready. There is no callback: plays, volume and pause changes,
 * Settled and Device all go through Poll, which takes the result at the first such call after
 * that. From then on they act on the device itself.
 */
#include "platform/audio/DeferredAudioOutput.h"

#include <algorithm>
#include <utility>

#include "platform/audio/MixerAudioOutput.h"
#include "platform/engine/Log.h"

namespace Platform {

DeferredAudioOutput::DeferredAudioOutput(Opener opener) : _opener(std::move(opener)) {}

std::unique_ptr<DeferredAudioOutput> DeferredAudioOutput::ForMixer() {
    // A device that does not open stops SDL's audio on the worker too: that waits on SDL's own device
    // watcher, up to a tenth of a second.
    return std::make_unique<DeferredAudioOutput>([](std::string& error) -> std::unique_ptr<IAudioOutput> {
        std::unique_ptr<IAudioOutput> device = MixerAudioOutput::Open(error);
        MixerAudioOutput::ReleaseThreadState();
        return device;
    });
}

DeferredAudioOutput::~DeferredAudioOutput() {
    Close();
}

void DeferredAudioOutput::Close() {
    // The worker runs _opener and writes _opened, so it must have ended before either is cleared.
    Join();
    _opener = nullptr;
    _settled = true;
    // The device closes here, on the owner's thread, as everything else about SDL does.
    _device.reset();
    // Holds a device only when Close came before a Poll took the result.
    _opened.reset();
}

void DeferredAudioOutput::Join() {
    if (_worker.joinable()) {
        _worker.join();
    }
}

void DeferredAudioOutput::Start() {
    if (_started || !_opener) {
        return;
    }
    _started = true;
    _worker = std::thread([this] {
        std::string error;
        std::unique_ptr<IAudioOutput> device = _opener(error);
        if (!device && error.empty()) {
            error = "no reason given";
        }
        _opened = std::move(device);
        _error = std::move(error);
        // Must stay the last write: the release store pairs with the acquire load in Poll and
        // makes _opened and _error visible there.
        _ready.store(true, std::memory_order_release);
    });
}

void DeferredAudioOutput::Poll() {
    if (_settled || !_ready.load(std::memory_order_acquire)) {
        return;
    }
    // Does not hold the owner up: setting _ready was the worker's last step.
    Join();
    _settled = true;
    _device = std::move(_opened);
    if (!_device) {
        Log::Warning("Sound is off: the audio device did not open (" + _error + ")");
        return;
    }
    _device->SetMasterVolume(_masterVolume);
    _device->SetPaused(IsPaused());
}

bool DeferredAudioOutput::Settled() {
    Poll();
    return _settled;
}

IAudioOutput* DeferredAudioOutput::Device() {
    Poll();
    return _device.get();
}

void DeferredAudioOutput::PlayOneShot(const AudioClip& clip, float volumeScale) {
    Poll();
    if (_device) {
        _device->PlayOneShot(clip, volumeScale);
    } else if (!_settled && !IsPaused()) {
        ++_dropped;
    }
}

void DeferredAudioOutput::SetMasterVolume(float volume) {
    Poll();
    _masterVolume = std::clamp(volume, 0.0F, 1.0F);
    if (_device) {
        _device->SetMasterVolume(_masterVolume);
    }
}

void DeferredAudioOutput::OnPausedChanged(bool paused) {
    Poll();
    if (_device) {
        _device->SetPaused(paused);
    }
}

}  // namespace Platform

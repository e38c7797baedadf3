#pragma once

#include <memory>

#include "platform/audio/IAudioOutput.h"

namespace Platform {

class AudioOutput {
public:
    // Headless runs get the null output and never open a device, so they cannot stall on one. Otherwise the
    // SDL_mixer device, or the null output (with a warning in the log) when the device does not open.
    static std::unique_ptr<IAudioOutput> Open(bool headless);
};

}  // namespace Platform

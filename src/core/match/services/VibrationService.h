#pragma once

#include <cstdint>
#include <memory>

#include "devutilities/IDisposable.h"
#include "meta/record/Storage.h"
#include "platform/sdk/Haptics.h"

namespace Swishfall::Services {

// The game's haptic feedback. The haptics library's global switch follows the stored vibration setting
// from construction on; Play does not check the setting itself, the library drops requests while off.
class VibrationService {
public:
    // Powers of two apart from Warning; used one at a time, never combined.
    enum class Vibration : std::int32_t {
        Warning = 0,
        Failure = 1,
        Success = 2,
        Light = 4,
        Medium = 8,
        Heavy = 16,
        Default = 32,
        Vibrate = 64,
        Selection = 128,
    };

    // Both must outlive the service.
    VibrationService(Storage& storage, Platform::Haptics& haptics);
    ~VibrationService();
    VibrationService(const VibrationService&) = delete;
    VibrationService& operator=(const VibrationService&) = delete;

    // A value outside the enumeration is a programming error: it is logged as not implemented and
    // nothing plays (an exception here would end the frame that bounced the ball).
    void Play(Vibration vibration);

private:
    Storage& _storage;
    Platform::Haptics& _haptics;
    std::unique_ptr<DevUtilities::IDisposable> _disposable;
};

}  // namespace Swishfall::Services

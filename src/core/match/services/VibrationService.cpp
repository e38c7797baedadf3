/*
 * Turns the game's vibration values into haptic kinds and plays them, while a subscription to the
 * stored setting drives the haptics' global switch. The subscription lasts as long as the service
 * does.
 */
#include "core/match/services/VibrationService.h"

#include <optional>
#include <string>

#include "devutilities/reactivity/Extensions.h"
#include "platform/engine/Log.h"

namespace Swishfall::Services {

namespace {

// Maps one value to its haptic kind. The switch has no default, so a value matching no case, such
// as 12 (Light and Medium combined), falls through to the empty result that Play logs.
std::optional<Platform::HapticKind> KindOf(VibrationService::Vibration vibration) {
    using Vibration = VibrationService::Vibration;
    using Platform::HapticKind;
    switch (vibration) {
        case Vibration::Warning:
            return HapticKind::WarningNotification;
        case Vibration::Failure:
            return HapticKind::FailureNotification;
        case Vibration::Success:
            return HapticKind::SuccessNotification;
        case Vibration::Light:
            return HapticKind::LightImpact;
        case Vibration::Medium:
            return HapticKind::MediumImpact;
        case Vibration::Heavy:
            return HapticKind::HeavyImpact;
        case Vibration::Default:
            return HapticKind::DefaultVibration;
        case Vibration::Vibrate:
            return HapticKind::PlainVibration;
        case Vibration::Selection:
            return HapticKind::Selection;
    }
    return std::nullopt;
}

}  // namespace

VibrationService::VibrationService(Storage& storage, Platform::Haptics& haptics)
    : _storage(storage), _haptics(haptics) {
    // The callback uses _haptics, so the subscription is made in the body, after the references
    // are bound.
    _disposable = DevUtilities::Reactivity::Extensions::SubscribeAndExecute<bool>(
        _storage.VibroEnabled, [this](const bool& enabled) { _haptics.SetActive(enabled); });
}

VibrationService::~VibrationService() {
    // The callback captures this and must not run once the service is gone.
    _disposable->Dispose();
}

void VibrationService::Play(Vibration vibration) {
    const std::optional<Platform::HapticKind> kind = KindOf(vibration);
    if (!kind) {
        Platform::Log::Error("VibrationService: vibration " +
                             std::to_string(static_cast<std::int32_t>(vibration)) + " is not implemented");
        return;
    }
    _haptics.Play(*kind);
}

}  // namespace Swishfall::Services

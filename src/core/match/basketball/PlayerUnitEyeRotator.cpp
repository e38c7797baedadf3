/*
 * Poses an eye from a direction, which comes from the aim, from a point to look at or from the
 * confusion spin. All three go through the same aiming method, so they share its tilt correction.
 * The routine handle tells whether a spin is pending, and is cleared both when a spin is stopped
 * and when it finishes.
 */
#include "core/match/basketball/PlayerUnitEyeRotator.h"

#include <algorithm>
#include <cmath>

#include "devutilities/extensions/SceneExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Swishfall::Core::Basketball {

void PlayerUnitEyeRotator::OnAimingDirectionChanged(Platform::Vector2 direction) {
    _eyeModel.SetLocalRotation(Platform::Quaternion::Euler(_angle, 0.0F, 0.0F));
    const float aim = std::atan2(direction.y, direction.x) * Platform::Mathf::RAD2DEG;
    const float headTilt = _headTransform.EulerAngles().z;
    // With an upright head, an aim straight up gives 90 - 90 = 0 and leaves the pivot unturned,
    // while an aim along +x gives -90.
    _holder.SetLocalRotation(Platform::Quaternion::Euler(0.0F, 0.0F, aim - 90.0F + headTilt));
}

void PlayerUnitEyeRotator::LookAt(Platform::Vector3 target) {
    const Platform::Vector3 from = _holder.Position();
    const Platform::Vector2 direction{target.x - from.x, target.y - from.y};
    // A target within 0.0001 units in the plane gives no usable angle, so the eye keeps its pose.
    if (direction.x * direction.x + direction.y * direction.y > 1e-8F) {
        OnAimingDirectionChanged(direction);
    }
}

void PlayerUnitEyeRotator::OnAimingEnd() {
    DevUtilities::Extensions::Reset(_holder);
    DevUtilities::Extensions::Reset(_eyeModel);
}

void PlayerUnitEyeRotator::Dispose() {
    if (_tween.IsValid()) {
        StopCoroutine(_tween);
        _tween = {};
    }
}

void PlayerUnitEyeRotator::PlayConfusionAnimation() {
    // Two spins at once would both write the eye's rotation.
    Dispose();
    _tween = StartCoroutine(Spin());
}

bool PlayerUnitEyeRotator::IsSpinning() const {
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    return _tween.IsValid() && engine != nullptr && engine->Routines().IsRunning(_tween);
}

Platform::Routine PlayerUnitEyeRotator::Spin() {
    // Each turn restarts its clock, so the second runs from 360 to 720 as an incremental loop does.
    for (int turn = 0; turn < CONFUSION_TURNS; ++turn) {
        float elapsed = 0.0F;
        while (elapsed < CONFUSION_TURN_SECONDS) {
            co_await Platform::NextFrame{};
            // The cap ends each turn on its full angle: 0.58 s plus a 0.05 s frame counts as 0.6
            // s, and the surplus is dropped.
            elapsed = std::min(CONFUSION_TURN_SECONDS, elapsed + Platform::Time::DeltaTime());
            // Halfway through the second turn this is 360 * (1 + 0.5) = 540 degrees.
            const float v = 360.0F * (static_cast<float>(turn) + elapsed / CONFUSION_TURN_SECONDS);
            const float radians = v * Platform::Mathf::DEG2RAD;
            OnAimingDirectionChanged({std::cos(radians), std::sin(radians)});
        }
    }
    _tween = {};
    OnAimingEnd();
}

}  // namespace Swishfall::Core::Basketball

#pragma once

#include "core/match/basketball/PlayerUnitRotatorBase.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"

namespace Platform {
class Transform;
}

namespace Swishfall::Core::Basketball {

// One eye: its pivot turns so that the eye looks along the aim whatever the head's tilt. It can also spin
// twice around, for a unit that was just hit.
class PlayerUnitEyeRotator final : public PlayerUnitRotatorBase {
public:
    static constexpr float CONFUSION_TURN_SECONDS = 0.6F;
    static constexpr int CONFUSION_TURNS = 2;

    PlayerUnitEyeRotator(Platform::Transform& headTransform, Platform::Transform& holder,
                         Platform::Transform& eyeModel, float angle)
        : _headTransform(headTransform), _holder(holder), _eyeModel(eyeModel), _angle(angle) {}

    void OnAimingDirectionChanged(Platform::Vector2 direction) override;
    // Looks from where the eye is towards a point of the world.
    void LookAt(Platform::Vector3 target);
    void OnAimingEnd() override;
    // Stops a running spin without finishing it.
    void Dispose() override;

    // Spins the eye through two full turns of 0.6 s of game time each, looking along every angle on the way,
    // then rests it. A spin already running is dropped first, its end never reached.
    void PlayConfusionAnimation();
    bool IsSpinning() const;

private:
    Platform::Routine Spin();

    Platform::Transform& _headTransform;
    Platform::Transform& _holder;
    Platform::Transform& _eyeModel;
    float _angle;
    Platform::RoutineHandle _tween;
};

}  // namespace Swishfall::Core::Basketball

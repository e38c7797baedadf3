#pragma once

#include <functional>

#include "platform/engine/Vector.h"
#include "platform/render/Color.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTween.h"

namespace Platform {
class Transform;
}

namespace Platform::Tweening {

// Makes tweens on the live TweenManager (std::logic_error without one). The returned reference stays valid
// while the tween is active; keep a TweenHandle to reach it later. Transform shortcuts link the tween to the
// transform's object.
class Tweens {
public:
    static ValueTween<float>& To(std::function<float()> getter, std::function<void(const float&)> setter,
                                 float end, float duration);
    static ValueTween<Vector2>& To(std::function<Vector2()> getter,
                                   std::function<void(const Vector2&)> setter, Vector2 end, float duration);
    static ValueTween<Vector3>& To(std::function<Vector3()> getter,
                                   std::function<void(const Vector3&)> setter, Vector3 end, float duration);
    static ValueTween<Color>& To(std::function<Color()> getter, std::function<void(const Color&)> setter,
                                 Color end, float duration);
    // A number that lives nowhere but the setter: from `from` to `to`.
    static ValueTween<float>& Float(float from, float to, float duration,
                                    std::function<void(const float&)> setter);

    static ValueTween<Vector3>& DOScale(Transform& transform, Vector3 end, float duration);
    static ValueTween<Vector3>& DOScale(Transform& transform, float end, float duration);
    static ValueTween<Vector3>& DOLocalMove(Transform& transform, Vector3 end, float duration);
    // Euler angles in degrees, interpolated as numbers, so 0 to 360 makes a whole turn.
    static ValueTween<Vector3>& DOLocalRotate(Transform& transform, Vector3 endEuler, float duration);

    static Tween& DelayedCall(float delay, std::function<void()> callback);
    static Sequence& CreateSequence();

private:
    template <typename T>
    static T& Register(std::shared_ptr<T> tween);
};

}  // namespace Platform::Tweening

/*
 * Builds tweens and hands them to the current TweenManager, which shares ownership of them while
 * callers get a plain reference. The To overloads wrap a getter and a setter in a ValueTween;
 * Float and the Transform helpers go through them, and Register is the single point where a tween
 * enters the manager. Without a manager, Register's lookup throws and no tween is added.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"

namespace Platform::Tweening {

namespace {

// Nothing to show: a delayed call is an empty tween with a completion callback.
class EmptyTween final : public Tween {
public:
    explicit EmptyTween(float duration) : Tween(duration) {}

protected:
    void Apply(float, int) override {}
};

}  // namespace

template <typename T>
T& Tweens::Register(std::shared_ptr<T> tween) {
    // Taken before the move, which empties `tween`; the manager's shared_ptr then keeps the object
    // behind the reference alive.
    T& ref = *tween;
    TweenManager::Current().Add(std::move(tween));
    return ref;
}

ValueTween<float>& Tweens::To(std::function<float()> getter, std::function<void(const float&)> setter,
                              float end, float duration) {
    return Register(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end, duration));
}

ValueTween<Vector2>& Tweens::To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                                Vector2 end, float duration) {
    return Register(
        std::make_shared<ValueTween<Vector2>>(std::move(getter), std::move(setter), end, duration));
}

ValueTween<Vector3>& Tweens::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                                Vector3 end, float duration) {
    return Register(
        std::make_shared<ValueTween<Vector3>>(std::move(getter), std::move(setter), end, duration));
}

ValueTween<Color>& Tweens::To(std::function<Color()> getter, std::function<void(const Color&)> setter,
                              Color end, float duration) {
    return Register(std::make_shared<ValueTween<Color>>(std::move(getter), std::move(setter), end, duration));
}

ValueTween<float>& Tweens::Float(float from, float to, float duration,
                                 std::function<void(const float&)> setter) {
    // No getter is needed, because From fixes the start value and ValueTween then skips the
    // getter.
    ValueTween<float>& tween = To(nullptr, std::move(setter), to, duration);
    tween.From(from);
    return tween;
}

ValueTween<Vector3>& Tweens::DOScale(Transform& transform, Vector3 end, float duration) {
    // The lambdas hold a raw pointer that does not keep the Transform alive, and they run on later
    // frames; SetLink below ties the tween to the owning object.
    Transform* t = &transform;
    ValueTween<Vector3>& tween =
        To([t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, end, duration);
    tween.SetLink(transform.Owner());
    return tween;
}

ValueTween<Vector3>& Tweens::DOScale(Transform& transform, float end, float duration) {
    return DOScale(transform, Vector3{end, end, end}, duration);
}

ValueTween<Vector3>& Tweens::DOLocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    ValueTween<Vector3>& tween = To([t] { return t->LocalPosition(); },
                                    [t](const Vector3& v) { t->SetLocalPosition(v); }, end, duration);
    tween.SetLink(transform.Owner());
    return tween;
}

ValueTween<Vector3>& Tweens::DOLocalRotate(Transform& transform, Vector3 endEuler, float duration) {
    Transform* t = &transform;
    // There is no shortest-arc step: from 350 to 10 degrees the value runs down through 180 at the
    // halfway point instead of crossing 360.
    ValueTween<Vector3>& tween = To([t] { return t->LocalEulerAngles(); },
                                    [t](const Vector3& v) { t->SetLocalEulerAngles(v); }, endEuler, duration);
    tween.SetLink(transform.Owner());
    return tween;
}

Tween& Tweens::DelayedCall(float delay, std::function<void()> callback) {
    // The delay is the empty tween's duration, so the callback comes when the tween completes. The
    // ease changes nothing visible, as Apply ignores its value.
    Tween& tween = Register(std::make_shared<EmptyTween>(delay));
    tween.SetEase(Ease::Linear).OnComplete(std::move(callback));
    return tween;
}

Sequence& Tweens::CreateSequence() {
    return Register(std::make_shared<Sequence>());
}

}  // namespace Platform::Tweening

/*
 * Interpolates a float, vector or colour between two values and passes each result to a setter.
 * OnStart settles the start value, and Apply then blends from it to the fixed end value, using the
 * eased progress and loop index it is given.
 */
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/Vector.h"
#include "platform/render/Color.h"
#include "platform/tween/Tween.h"

namespace Platform::Tweening {

// `t` is not clamped, so values past 1 extrapolate: from 2 to 6 at t = 1.5 gives 8. Incremental
// loops depend on this.
inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A value moved from where it is (read by the getter when the tween starts) to `end` through the setter.
template <typename T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    // Starts from `start` instead of the getter's value.
    ValueTween& From(T start) {
        _start = start;
        _hasFrom = true;
        return *this;
    }
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void OnStart() override {
        // From wins over the getter. With neither, the start stays a value-initialized T.
        if (!_hasFrom && _getter) {
            _start = _getter();
        }
    }

    void Apply(float eased, int loopIndex) override {
        if (!_setter) {
            return;
        }
        // Incremental loops carry on from the previous loop's end: from 0 to 10, loop index 2 at
        // eased 0.5 gives t = 2.5 and a value of 25.
        const float t = Loops() == LoopType::Incremental ? static_cast<float>(loopIndex) + eased : eased;
        _setter(Interpolate(_start, _end, t));
    }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _start{};
    T _end;
    bool _hasFrom = false;
};

}  // namespace Platform::Tweening

#pragma once

#include <vector>

#include "devutilities/Event.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class RectTransform;
}

namespace Swishfall::UI::Controls {

// Where a multiplier begins along the bar; segments are given left to right.
struct RouletteSegment {
    float x = 0.0F;
    int value = 0;
};

// The win screen's multiplier bar: a pointer sweeps back and forth and the multiplier under it changes as it
// crosses the segments' starts. Left of every segment the multiplier is 0.
class Roulette final : public Platform::Component {
public:
    Roulette(Platform::UI::RectTransform& pointer, float amplitude, float duration,
             std::vector<RouletteSegment> segments)
        : _pointer(&pointer), _amplitude(amplitude), _duration(duration), _segments(std::move(segments)) {}

    DevUtilities::Event<int> ValueChanged;

    int Value() const { return _value; }
    const std::vector<RouletteSegment>& Segments() const { return _segments; }
    // Where the pointer stands along the bar.
    float PointerX() const { return _pointerX; }

    void Play();
    // The pointer stays where it is and Value keeps the last multiplier.
    void Stop();

    // The multiplier at a pointer position.
    int ValueAt(float x) const;
    void OnStep(float x);

protected:
    void OnDestroy() override { Stop(); }

private:
    Platform::UI::RectTransform* _pointer;
    float _amplitude;
    float _duration;
    std::vector<RouletteSegment> _segments;
    Platform::Tweening::TweenHandle _animation;
    int _value = 0;
    float _pointerX = 0.0F;
};

}  // namespace Swishfall::UI::Controls

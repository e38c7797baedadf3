/*
 * Drives the multiplier bar: Play starts an endless tween, its updates go through OnStep, and
 * ValueChanged is raised only when the multiplier differs from the last one.
 */
#include "ui/screens/endgame/Roulette.h"

#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/RectTransform.h"

namespace Swishfall::UI::Controls {

// Relies on ascending starts, as the loop stops at the first one beyond x. With starts -300 and
// -100, x = -200 gives the first value and x = -100 already the second.
int Roulette::ValueAt(float x) const {
    int result = 0;
    for (const RouletteSegment& segment : _segments) {
        if (x < segment.x) {
            break;
        }
        result = segment.value;
    }
    return result;
}

void Roulette::OnStep(float x) {
    _pointer->AnchoredPosition.x = x;
    _pointerX = x;
    const int value = ValueAt(x);
    if (value != _value) {
        // Stored before the event, so a handler that reads Value sees the new multiplier.
        _value = value;
        ValueChanged(value);
    }
}

void Roulette::Play() {
    Stop();
    // Differs from the 0 that ValueAt gives left of the segments, so the first step is announced
    // even there.
    _value = -1;
    auto& tween = Platform::Tweening::Tweens::Float(-_amplitude, _amplitude, _duration,
                                                    [this](const float& x) { OnStep(x); });
    tween.SetEase(Platform::Tweening::Ease::Linear)
        .SetLoops(-1, Platform::Tweening::LoopType::Yoyo)
        .SetLink(Owner());
    _animation = tween.Handle();
}

void Roulette::Stop() {
    _animation.Kill(false);
    _animation.Reset();
}

}  // namespace Swishfall::UI::Controls

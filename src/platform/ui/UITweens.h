#pragma once

#include "platform/engine/Vector.h"
#include "platform/render/Color.h"
#include "platform/tween/ValueTween.h"

namespace Platform::UI {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shortcuts for widgets, each linked to the widget's object so it dies with it.
class UITweens {
public:
    static Tweening::ValueTween<float>& DOFade(Graphic& graphic, float alpha, float duration);
    static Tweening::ValueTween<Color>& DOColor(Graphic& graphic, Color color, float duration);
    static Tweening::ValueTween<float>& DOFade(CanvasGroup& group, float alpha, float duration);
    static Tweening::ValueTween<Vector2>& DOAnchorPos(RectTransform& rect, Vector2 position, float duration);
    static Tweening::ValueTween<Vector2>& DOSizeDelta(RectTransform& rect, Vector2 size, float duration);
    static Tweening::ValueTween<float>& DOFillAmount(Image& image, float amount, float duration);
};

}  // namespace Platform::UI

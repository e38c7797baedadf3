/*
 * Builds tweens that drive one property of a widget towards an end value. Each helper gives
 * Tweens::To a getter, a setter, the end value and a duration, links the tween to the owning
 * object and returns it for further setup. The lambdas hold a raw component pointer, so the
 * component has to live as long as the tween runs.
 */
#include "platform/ui/UITweens.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

using Tweening::Tweens;
using Tweening::ValueTween;

ValueTween<float>& UITweens::DOFade(Graphic& graphic, float alpha, float duration) {
    // Captured by value below, because the lambdas run after this call has returned and the local
    // is gone.
    Graphic* g = &graphic;
    auto& tween =
        Tweens::To([g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, alpha, duration);
    tween.SetLink(graphic.Owner());
    return tween;
}

// Whole colours go to SetColor, so the alpha of the end colour counts too.
ValueTween<Color>& UITweens::DOColor(Graphic& graphic, Color color, float duration) {
    Graphic* g = &graphic;
    auto& tween =
        Tweens::To([g] { return g->GetColor(); }, [g](const Color& c) { g->SetColor(c); }, color, duration);
    tween.SetLink(graphic.Owner());
    return tween;
}

// Changes only the group's Alpha, which the canvas walk clamps and multiplies into everything
// below; the graphics keep their own alpha.
ValueTween<float>& UITweens::DOFade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    auto& tween =
        Tweens::To([g] { return g->Alpha; }, [g](const float& a) { g->Alpha = a; }, alpha, duration);
    tween.SetLink(group.Owner());
    return tween;
}

ValueTween<Vector2>& UITweens::DOAnchorPos(RectTransform& rect, Vector2 position, float duration) {
    RectTransform* r = &rect;
    auto& tween = Tweens::To([r] { return r->AnchoredPosition; },
                             [r](const Vector2& p) { r->AnchoredPosition = p; }, position, duration);
    tween.SetLink(rect.Owner());
    return tween;
}

// Writes a different field from DOAnchorPos, so both can run on one rectangle together.
ValueTween<Vector2>& UITweens::DOSizeDelta(RectTransform& rect, Vector2 size, float duration) {
    RectTransform* r = &rect;
    auto& tween =
        Tweens::To([r] { return r->SizeDelta; }, [r](const Vector2& s) { r->SizeDelta = s; }, size, duration);
    tween.SetLink(rect.Owner());
    return tween;
}

// The amount is passed on as given, without clamping.
ValueTween<float>& UITweens::DOFillAmount(Image& image, float amount, float duration) {
    Image* i = &image;
    auto& tween = Tweens::To([i] { return i->FillAmount; }, [i](const float& a) { i->FillAmount = a; },
                             amount, duration);
    tween.SetLink(image.Owner());
    return tween;
}

}  // namespace Platform::UI

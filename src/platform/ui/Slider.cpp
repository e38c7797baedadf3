/*
 * Draws the value through anchors alone, so fill and handle follow the parent when it is resized;
 * either may be null.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/Vector.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void Slider::SetValue(float value) {
    _value = Mathf::Clamp01(value);
    Apply();
}

void Slider::Apply() {
    if (FillRect != nullptr) {
        // With no size delta the fill covers exactly its anchors: 0.25 across a parent 400 wide
        // gives 100.
        FillRect->AnchorMin = {0.0F, 0.0F};
        FillRect->AnchorMax = Vertical ? Vector2{1.0F, _value} : Vector2{_value, 1.0F};
        FillRect->SizeDelta = {};
        FillRect->AnchoredPosition = {};
    }
    if (HandleRect != nullptr) {
        const Vector2 at = Vertical ? Vector2{0.5F, _value} : Vector2{_value, 0.5F};
        HandleRect->AnchorMin = at;
        HandleRect->AnchorMax = at;
        HandleRect->AnchoredPosition = {};
    }
}

}  // namespace Platform::UI

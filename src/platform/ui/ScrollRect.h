#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace Platform::UI {

class RectTransform;

// A vertical scroll view: the object is the viewport (give it a RectMask to clip), Content the tall child
// anchored to its top. Dragging moves the content with the pointer and lets it coast; the wheel moves it
// by WheelStep canvas units a notch. The position stays within the content; 1 is the top, 0 the bottom.
class ScrollRect final : public Component, public IDragHandler, public IScrollHandler {
public:
    RectTransform* Content = nullptr;
    float WheelStep = 120.0F;
    // Fraction of the coasting speed kept after one second.
    float DecelerationRate = 0.135F;

    UIEvent<float> OnValueChanged;

    // 1 at the top, 0 at the bottom; 1 when the content fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // How far the content can move, in canvas units.
    float ScrollRange() const;
    // Scrolls so that `child` (under Content) is fully in view.
    void ScrollTo(const RectTransform& child);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(float dy) override;

protected:
    void LateUpdate() override;

private:
    float Offset() const;
    void SetOffset(float offset);
    float ScreenToCanvas(float pixels) const;

    bool _dragging = false;
    float _velocity = 0.0F;
    float _lastOffset = 0.0F;
};

}  // namespace Platform::UI

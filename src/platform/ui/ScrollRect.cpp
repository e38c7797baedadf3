/*
 * Scrolls by writing the content's anchored y, which is the only record of the position: 0 is the
 * top and ScrollRange the bottom. Drags, the wheel, ScrollTo and the coast all go through
 * SetOffset, which clamps and raises OnValueChanged. During a drag LateUpdate measures the speed
 * from how far the offset moved, and after the release it uses that speed to coast.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {

float Height(const RectTransform& rect) {
    // Content and viewport sizes in canvas units; both are resolved against the reference canvas, which
    // keeps them in the same space whatever the screen.
    Placement p;
    // A rectangle under no canvas counts as zero high; for the content that makes the range zero,
    // and SetOffset then pins it to the top.
    if (!ResolvePlacement(rect, static_cast<int>(Canvas::REFERENCE_WIDTH),
                          static_cast<int>(Canvas::REFERENCE_HEIGHT), p)) {
        return 0.0F;
    }
    return p.Rect.Height();
}

}  // namespace

float ScrollRect::ScrollRange() const {
    const auto* viewport = Owner().GetComponent<RectTransform>();
    if (Content == nullptr || viewport == nullptr) {
        return 0.0F;
    }
    return std::max(0.0F, Height(*Content) - Height(*viewport));
}

float ScrollRect::Offset() const {
    return Content != nullptr ? Content->AnchoredPosition.y : 0.0F;
}

void ScrollRect::SetOffset(float offset) {
    if (Content == nullptr) {
        return;
    }
    const float clamped = std::clamp(offset, 0.0F, ScrollRange());
    // Listeners hear only real moves, so pushing against an end raises nothing.
    if (clamped != Content->AnchoredPosition.y) {
        Content->AnchoredPosition.y = clamped;
        OnValueChanged.Invoke(VerticalNormalizedPosition());
    }
}

float ScrollRect::VerticalNormalizedPosition() const {
    const float range = ScrollRange();
    // Offset 250 of a range of 1000 gives 0.75. The first case also avoids dividing by zero.
    return range <= 0.0F ? 1.0F : 1.0F - Offset() / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    // Otherwise a coast still running would carry the content away from the position set here.
    _velocity = 0.0F;
    SetOffset((1.0F - Mathf::Clamp01(position)) * ScrollRange());
}

void ScrollRect::ScrollTo(const RectTransform& child) {
    const auto* viewport = Owner().GetComponent<RectTransform>();
    if (Content == nullptr || viewport == nullptr) {
        return;
    }
    const int w = static_cast<int>(Canvas::REFERENCE_WIDTH);
    const int h = static_cast<int>(Canvas::REFERENCE_HEIGHT);
    Placement view;
    Placement item;
    if (!ResolvePlacement(*viewport, w, h, view) || !ResolvePlacement(child, w, h, item)) {
        return;
    }
    // Pixels of the reference screen are canvas units with y down.
    const float viewTop = view.ToPixels.Apply({0.0F, view.Rect.YMax}).y;
    const float viewBottom = view.ToPixels.Apply({0.0F, view.Rect.YMin}).y;
    const float itemTop = item.ToPixels.Apply({0.0F, item.Rect.YMax}).y;
    const float itemBottom = item.ToPixels.Apply({0.0F, item.Rect.YMin}).y;
    // An item above the view is aligned to its top, one below to its bottom. If the view spans 100
    // to 900 and the item ends at 950, the offset grows by 50. An item that sticks out at both
    // ends gets its top shown.
    if (itemTop < viewTop) {
        SetOffset(Offset() - (viewTop - itemTop));
    } else if (itemBottom > viewBottom) {
        SetOffset(Offset() + (itemBottom - viewBottom));
    }
    _velocity = 0.0F;
}

float ScrollRect::ScreenToCanvas(float pixels) const {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) {
        return pixels;
    }
    const float s = Canvas::ScaleFactor(engine->GetInput().ScreenWidth(), engine->GetInput().ScreenHeight());
    // At a scale of 0.5, 10 pixels of finger travel are 20 canvas units.
    return s > 0.0F ? pixels / s : pixels;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    _dragging = true;
    _velocity = 0.0F;
    _lastOffset = Offset();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    // Content follows the finger: dragging up shows what is below.
    SetOffset(Offset() + ScreenToCanvas(data.Delta.y));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(float dy) {
    _velocity = 0.0F;
    SetOffset(Offset() + dy * WheelStep);
}

void ScrollRect::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.0F) {
        return;
    }
    if (_dragging) {
        // Smoothed speed of the drag, for the coast that follows it.
        const float speed = (Offset() - _lastOffset) / dt;
        // A steady 1000 units a second reads as 400, 640, then 784 over three frames. A finger
        // held still loses 40% a frame, so a release after a pause hardly coasts.
        _velocity = _velocity * 0.6F + speed * 0.4F;
        _lastOffset = Offset();
        return;
    }
    // Decay alone would never reach zero, so below one unit a second the coast ends.
    if (std::fabs(_velocity) < 1.0F) {
        _velocity = 0.0F;
        return;
    }
    const float before = Offset();
    SetOffset(before + _velocity * dt);
    if (Offset() == before) {
        _velocity = 0.0F;  // at an end
        return;
    }
    // Raising the rate to the frame time makes the slowdown independent of frame rate.
    _velocity *= std::pow(DecelerationRate, dt);
}

}  // namespace Platform::UI

/*
 * Turns anchors, pivot, offset and size into rectangles, and nested widgets into one map to screen
 * pixels. ResolvePlacement collects the rectangles from a widget up to its nearest canvas and then
 * works back down, where ChildPlacement joins RectIn (the rectangle) with LocalToParent (scale and
 * rotation) at each step. Nothing is cached, so a changed field takes effect at the next call.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform::UI {

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    AnchorMin = anchor;
    AnchorMax = anchor;
    Pivot = anchor;
    AnchoredPosition = position;
    SizeDelta = size;
}

// With the pivot in the middle, uneven insets shift the centre by half their difference. Insets of
// 30 left and 10 right in a parent from 0 to 100 give a width of 60 centred on 60, so 30 to 90.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    AnchorMin = {0.0F, 0.0F};
    AnchorMax = {1.0F, 1.0F};
    Pivot = {0.5F, 0.5F};
    SizeDelta = {-(left + right), -(bottom + top)};
    AnchoredPosition = {(left - right) * 0.5F, (bottom - top) * 0.5F};
}

UIRect RectTransform::RectIn(const UIRect& parent) const {
    const float ax0 = parent.XMin + AnchorMin.x * parent.Width();
    const float ay0 = parent.YMin + AnchorMin.y * parent.Height();
    const float ax1 = parent.XMin + AnchorMax.x * parent.Width();
    const float ay1 = parent.YMin + AnchorMax.y * parent.Height();
    const float w = (ax1 - ax0) + SizeDelta.x;
    const float h = (ay1 - ay0) + SizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * Pivot.x + AnchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * Pivot.y + AnchoredPosition.y;
    return {px - w * Pivot.x, py - h * Pivot.y, px + w * (1.0F - Pivot.x), py + h * (1.0F - Pivot.y)};
}

Affine2 RectTransform::LocalToParent(const UIRect& rect) const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LocalScale();
    const float angle = t.LocalEulerAngles().z * Mathf::DEG2RAD;
    const Vector2 pivot{rect.XMin + rect.Width() * Pivot.x, rect.YMin + rect.Height() * Pivot.y};
    // An unscaled, unrotated widget gets the plain identity, which spares the products below and
    // their rounding.
    const bool identity =
        std::fabs(angle) < 1e-6F && scale.x * VisualScale == 1.0F && scale.y * VisualScale == 1.0F;
    if (identity) {
        return {};
    }
    // Applied right to left: pivot to the origin, scale, rotate, pivot back.
    return Affine2::Translate(pivot) * Affine2::Rotate(angle) *
           Affine2::Scale({scale.x * VisualScale, scale.y * VisualScale}) * Affine2::Translate(-pivot);
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

Placement ChildPlacement(const Placement& parent, const RectTransform& child) {
    Placement out;
    out.Rect = child.RectIn(parent.Rect);
    out.ToPixels = parent.ToPixels * child.LocalToParent(out.Rect);
    return out;
}

bool ResolvePlacement(const RectTransform& rect, int screenWidth, int screenHeight, Placement& out) {
    std::vector<const RectTransform*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &rect.Owner(); o != nullptr; o = o->Parent()) {
        if (const auto* r = o->GetComponent<RectTransform>()) {
            chain.push_back(r);
        }
        if ((canvas = o->GetComponent<Canvas>()) != nullptr) {
            break;
        }
    }
    // `out` keeps its old contents on this path.
    if (canvas == nullptr) {
        return false;
    }
    Placement p{Canvas::CanvasToPixels(screenWidth, screenHeight), Canvas::ReferenceRect()};
    // The chain runs from widget to canvas, so going backwards resolves each parent before its
    // child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (&(*it)->Owner() == &canvas->Owner()) {
            continue;  // the canvas's own rectangle is the reference canvas
        }
        p = ChildPlacement(p, **it);
    }
    out = p;
    return true;
}

}  // namespace Platform::UI

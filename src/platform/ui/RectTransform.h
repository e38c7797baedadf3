#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/ui/UIGeometry.h"

namespace Platform::UI {

class Canvas;

// Where a widget sits in its parent's rectangle, in reference-canvas units (1080 x 1920, y up): anchors
// (fractions of the parent) pick a reference point or a stretched area, the size delta adds to the anchored
// size, and the anchored position moves the pivot from the anchors' reference point. The object's local
// scale and z rotation apply about the pivot, as does VisualScale (a pressed button's shrink), which does
// not touch the transform so that tweens on it keep their own values.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin{0.5F, 0.5F};
    Vector2 AnchorMax{0.5F, 0.5F};
    Vector2 Pivot{0.5F, 0.5F};
    Vector2 AnchoredPosition{};
    Vector2 SizeDelta{100.0F, 100.0F};
    float VisualScale = 1.0F;

    // A fixed size at one anchor point: the anchors and pivot both at `anchor`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Stretches over the parent with insets from its edges.
    void Stretch(float left = 0.0F, float bottom = 0.0F, float right = 0.0F, float top = 0.0F);

    // This widget's rectangle, in the space its parent's rectangle is in.
    UIRect RectIn(const UIRect& parentRect) const;
    // Maps this widget's rectangle's space to its parent's (the pivot-centred scale and rotation).
    Affine2 LocalToParent(const UIRect& rect) const;
    // The canvas this widget belongs to, or null.
    Canvas* GetCanvas() const;
};

// A resolved widget: its rectangle and the map from that rectangle's space to screen pixels (y down).
struct Placement {
    Affine2 ToPixels;
    UIRect Rect;

    Vector2 Centre() const { return ToPixels.Apply(Rect.Centre()); }
    // Pixels per canvas unit along the widget's axes.
    Vector2 Scale() const { return ToPixels.AxisScale(); }
};

// Resolves a widget on a screen of the given pixel size by walking up to its canvas; false when it is not
// under one.
bool ResolvePlacement(const RectTransform& rect, int screenWidth, int screenHeight, Placement& out);
// The child placement inside a resolved parent.
Placement ChildPlacement(const Placement& parent, const RectTransform& child);

}  // namespace Platform::UI

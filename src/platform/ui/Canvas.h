#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UIGeometry.h"

namespace Platform::UI {

// The root of a widget tree: the 1080 x 1920 reference canvas, scaled into the screen to fit (the window's
// 9:16 letterbox fills it exactly). Canvases draw in SortingOrder, higher on top, and the topmost one gets
// the pointer first.
class Canvas final : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0F;
    static constexpr float REFERENCE_HEIGHT = 1920.0F;

    int SortingOrder = 0;

    static UIRect ReferenceRect() { return {0.0F, 0.0F, REFERENCE_WIDTH, REFERENCE_HEIGHT}; }
    // Screen pixels per canvas unit.
    static float ScaleFactor(int screenWidth, int screenHeight);
    // Canvas units (y up) to screen pixels (y down).
    static Affine2 CanvasToPixels(int screenWidth, int screenHeight);
    // Screen pixels with the origin bottom-left (the input's) to canvas units, and back.
    static Vector2 ScreenToCanvas(Vector2 screen, int screenWidth, int screenHeight);
    static Vector2 CanvasToScreen(Vector2 canvas, int screenWidth, int screenHeight);
};

// Fades and gates a whole subtree: Alpha multiplies every graphic under it; without Interactable its
// buttons do not react; without BlocksRaycasts the pointer passes through it.
class CanvasGroup final : public Component {
public:
    float Alpha = 1.0F;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

// Clips the subtree to this widget's rectangle (its screen bounds), for the pointer as well as drawing.
class RectMask final : public Component {};

}  // namespace Platform::UI

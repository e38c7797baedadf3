#pragma once

#include <functional>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Platform::UI {

class Canvas;

// One widget reached by a walk over a canvas, with everything its parents decide about it.
struct WidgetVisit {
    GameObject& Object;
    const Placement& Where;
    // CanvasGroup alphas multiplied down the tree.
    float Alpha;
    // RectMask clipping, in pixels.
    const RectI& Clip;
    // False under a CanvasGroup that lets the pointer through.
    bool BlocksRaycasts;
};

class UITraversal {
public:
    // The canvases of every loaded scene in drawing order: SortingOrder, then scene and hierarchy order.
    // A canvas inside another canvas's tree is part of that tree.
    static std::vector<Canvas*> CanvasesInOrder(Engine& engine);
    // Pre-order over the active objects of the canvas, the canvas's own object first. Objects without a
    // RectTransform take their parent's rectangle.
    static void Walk(Canvas& canvas, int screenWidth, int screenHeight,
                     const std::function<void(const WidgetVisit&)>& visit);
};

}  // namespace Platform::UI

/*
 * Finds the canvases to draw and walks their object trees, handing placement, alpha, clip and
 * pointer blocking down from parent to child. Walk starts the canvas's own object with the whole
 * screen and full alpha, and WalkObject calls the visitor before it descends. A WidgetVisit refers
 * to locals of that recursion, so a visitor must copy what it wants to keep after returning.
 */
#include "platform/ui/UITraversal.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"

namespace Platform::UI {

namespace {

void FindCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    // The search stops at an enabled canvas, since anything nested belongs to its tree. A disabled
    // canvas does not stop it, so an enabled one below is still found.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
        out.push_back(canvas);
        return;
    }
    for (const auto& child : object.Children()) {
        FindCanvases(*child, out);
    }
}

// Takes all four corners because the map may rotate or flip the rectangle; a rotated mask
// therefore clips to its bounding box. Rounding goes outwards, so -0.5 to 10.2 becomes -1 to 11
// and partly covered pixels stay inside.
RectI PixelBounds(const Placement& p) {
    const Vector2 corners[] = {
        p.ToPixels.Apply({p.Rect.XMin, p.Rect.YMin}), p.ToPixels.Apply({p.Rect.XMax, p.Rect.YMin}),
        p.ToPixels.Apply({p.Rect.XMin, p.Rect.YMax}), p.ToPixels.Apply({p.Rect.XMax, p.Rect.YMax})};
    float x0 = corners[0].x;
    float x1 = x0;
    float y0 = corners[0].y;
    float y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
}

void WalkObject(GameObject& object, const Placement& parent, float alpha, const RectI& clip, bool blocks,
                bool isCanvasRoot, const std::function<void(const WidgetVisit&)>& visit) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    Placement where = parent;
    // The canvas's own object keeps the placement Walk gave it, even if it has a RectTransform.
    if (!isCanvasRoot) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            where = ChildPlacement(parent, *rect);
        }
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        // Clamping keeps a group from making its children more opaque than its parents allow; 0.5
        // inside 0.5 gives 0.25.
        alpha *= std::clamp(group->Alpha, 0.0F, 1.0F);
        // Once an enabled group has turned this off, no group further down can turn it on again.
        blocks = blocks && group->BlocksRaycasts;
    }
    RectI childClip = clip;
    if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
        // The narrowed clip applies to the masked object itself as well as its children, while
        // siblings keep the parent's clip.
        childClip = clip.Intersect(PixelBounds(where));
    }
    visit(WidgetVisit{object, where, alpha, childClip, blocks});
    for (const auto& child : object.Children()) {
        WalkObject(*child, where, alpha, childClip, blocks, false, visit);
    }
}

}  // namespace

std::vector<Canvas*> UITraversal::CanvasesInOrder(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : engine.Scenes().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            FindCanvases(*root, canvases);
        }
    }
    // The sort must be stable, or canvases with equal SortingOrder could lose the order they were
    // found in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return canvases;
}

void UITraversal::Walk(Canvas& canvas, int screenWidth, int screenHeight,
                       const std::function<void(const WidgetVisit&)>& visit) {
    const Placement root{Canvas::CanvasToPixels(screenWidth, screenHeight), Canvas::ReferenceRect()};
    const RectI clip{0, 0, screenWidth, screenHeight};
    WalkObject(canvas.Owner(), root, 1.0F, clip, true, true, visit);
}

}  // namespace Platform::UI

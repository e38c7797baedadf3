/*
 * Paints the UI into a frame through a display overlay that lives as long as the renderer. Render
 * takes the canvases from lowest to highest SortingOrder, and the walk hands it each object with
 * its placement, alpha and clip for the enabled graphics to draw with. The focus ring is drawn
 * right after the focused button's own graphics, so whatever the walk reaches later can cover it.
 */
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/render/Display.h"
#include "platform/render/Painter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UITraversal.h"

namespace Platform::UI {

namespace {

// A dark band under a bright one, a few pixels outside the button, so it reads on any background.
void DrawFocusRing(Painter& painter, const Placement& where, int screenWidth) {
    // A 1920 pixel wide screen gives about 11.5 pixels; below 500 the minimum of 3 applies.
    const float outset = std::max(3.0F, 0.006F * static_cast<float>(screenWidth));
    const UIRect& r = where.Rect;
    const Vector2 scale = where.Scale();
    // ToPixels will multiply by the scale again, so dividing here keeps the outset in pixels. A
    // zero scale gets no outset instead of a division by zero.
    const float ox = scale.x > 0.0F ? outset / scale.x : 0.0F;
    const float oy = scale.y > 0.0F ? outset / scale.y : 0.0F;
    const std::array<Vector2, 4> corners{
        where.ToPixels.Apply({r.XMin - ox, r.YMin - oy}), where.ToPixels.Apply({r.XMax + ox, r.YMin - oy}),
        where.ToPixels.Apply({r.XMax + ox, r.YMax + oy}), where.ToPixels.Apply({r.XMin - ox, r.YMax + oy})};
    painter.StrokePolyline(corners, 2.0F * outset, Paint::Solid(Color(0.05F, 0.05F, 0.1F, 0.85F)), true);
    painter.StrokePolyline(corners, outset, Paint::Solid(Color(1.0F, 0.92F, 0.3F, 1.0F)), true);
}

}  // namespace

// The callback keeps a reference to the engine, and the destructor uses the display, so both must
// outlive this object.
UIRenderer::UIRenderer(Engine& engine, Display& display)
    : _display(display),
      _overlay(display.AddOverlay(OVERLAY_ORDER, [&engine](Bitmap& frame) { Render(engine, frame); })) {}

UIRenderer::~UIRenderer() {
    _display.RemoveOverlay(_overlay);
}

void UIRenderer::Render(Engine& engine, Bitmap& target) {
    Painter painter(target);
    const UIEventSystem* events = UIEventSystem::TryCurrent();
    const Button* focused = events != nullptr ? events->FocusedButton() : nullptr;
    for (Canvas* canvas : UITraversal::CanvasesInOrder(engine)) {
        UITraversal::Walk(*canvas, target.Width(), target.Height(), [&](const WidgetVisit& visit) {
            // Children are still walked, but alpha and clip can only shrink on the way down, so
            // they are skipped here too.
            if (visit.Alpha <= 0.0F || visit.Clip.Empty()) {
                return;
            }
            bool clipped = false;
            for (const auto& component : visit.Object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (graphic == nullptr || !graphic->Enabled() || component->IsDestroyPending()) {
                    continue;
                }
                // Set once per object, before its first graphic. This also replaces whatever clip,
                // or reset by the focus ring, the previous object left.
                if (!clipped) {
                    painter.SetClip(visit.Clip);
                    clipped = true;
                }
                DrawContext context{painter, visit.Where, visit.Alpha};
                graphic->Draw(context);
            }
            if (focused != nullptr && &focused->Owner() == &visit.Object) {
                // The clip was the button's; the ring lies just outside it.
                painter.ResetClip();
                DrawFocusRing(painter, visit.Where, target.Width());
            }
        });
    }
}

}  // namespace Platform::UI

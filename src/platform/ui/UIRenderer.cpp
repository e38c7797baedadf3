#include "platform/ui/UIRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Display.h"
#include "platform/render/Painter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UITraversal.h"

namespace Platform::UI {

UIRenderer::UIRenderer(Engine& engine, Display& display)
    : _display(display),
      _overlay(display.AddOverlay(OVERLAY_ORDER, [&engine](Bitmap& frame) { Render(engine, frame); })) {}

UIRenderer::~UIRenderer() {
    _display.RemoveOverlay(_overlay);
}

void UIRenderer::Render(Engine& engine, Bitmap& target) {
    Painter painter(target);
    for (Canvas* canvas : UITraversal::CanvasesInOrder(engine)) {
        UITraversal::Walk(*canvas, target.Width(), target.Height(), [&](const WidgetVisit& visit) {
            if (visit.Alpha <= 0.0F || visit.Clip.Empty()) {
                return;
            }
            bool clipped = false;
            for (const auto& component : visit.Object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (graphic == nullptr || !graphic->Enabled() || component->IsDestroyPending()) {
                    continue;
                }
                if (!clipped) {
                    painter.SetClip(visit.Clip);
                    clipped = true;
                }
                DrawContext context{painter, visit.Where, visit.Alpha};
                graphic->Draw(context);
            }
        });
    }
}

}  // namespace Platform::UI

#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Painter.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

// What a graphic is handed when the UI is drawn.
struct DrawContext {
    Painter& Target;
    const Placement& Where;
    // The product of the CanvasGroup alphas above.
    float Alpha = 1.0F;
};

// Something drawn in a widget's rectangle. With RaycastTarget it also takes the pointer there, even when
// fully transparent (which is how invisible tap areas are made).
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget = true;

    // Multiplies the colour; the button sets it for its pressed and disabled looks.
    Color StateTint = Color::White();

    virtual void Draw(DrawContext& context) const = 0;

protected:
    Graphic() = default;
    // The colour to draw with: colour x state tint, alpha x the groups' alpha.
    Color Effective(float groupAlpha) const;

private:
    Color _color = Color::White();
};

}  // namespace Platform::UI

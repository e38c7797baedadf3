#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace Platform::UI {

class Graphic;
class RectTransform;

// A pressable widget. While pressed it darkens its target graphic and shrinks to PressedScale; it clicks
// when released over itself without a drag. A button that is disabled, not interactable, or under a
// CanvasGroup that is not interactable ignores presses (and looks dimmed unless disabled).
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    UIEvent<> OnClick;
    // Defaults to the graphic on the button's own object.
    Graphic* TargetGraphic = nullptr;
    float PressedScale = 0.95F;
    Color PressedTint{0.82F, 0.82F, 0.82F, 1.0F};
    // Dim but opaque: a button that cannot act yet must not let the scene show through it.
    Color DisabledTint{0.62F, 0.62F, 0.66F, 1.0F};
    // The button the back key (Esc, a gamepad's B, Android's back) presses when its screen or popup is on
    // top: a close, return or "no". A screen without one ignores the key.
    bool AnswersBack = false;
    // The button Enter, Space and a gamepad's A press when its screen or popup is on top: the free way on
    // (restart, take the reward), never one that spends or plays an advert.
    bool AnswersConfirm = false;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and active, and not in a group that blocks interaction.
    bool IsInteractable() const;
    // Whether the keyboard and gamepad focus may rest on it: when it can act, and also when it is locked
    // (disabled or not interactable itself, yet on screen), so that a player without a pointer reaches it
    // and sees why, just as one who taps it does. Not under a group that blocks interaction: a screen
    // coming or going.
    bool TakesFocus() const;
    bool IsPressed() const { return _pressed; }

    // What a click does, for the event system and the automation driver alike.
    void Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyLook();
    Graphic* Target() const;
    bool BlockedByGroup() const;

    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Platform::UI

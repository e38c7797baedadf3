/*
 * Turns pointer events into OnClick and keeps the button's tint and scale matched to its state.
 * Pointer down and up set and clear `_pressed`, a click goes through Press, and ApplyLook derives
 * the look afresh from the current flags, so repeated calls do not add up. IsInteractable gates
 * presses and clicks, combining the button's own flag, its active state and the CanvasGroups on it
 * and above it.
 */
#include "platform/ui/Button.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void Button::Awake() {
    ApplyLook();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        // Drops a press in progress, so the button does not come back looking pressed when it is
        // made interactable again.
        _pressed = false;
    }
    ApplyLook();
}

namespace {

// GetComponent<CanvasGroup>, without a dynamic cast for every component of every ancestor on each frame's
// look: the class is final, so its exact type is the only match.
const CanvasGroup* GroupOf(const GameObject& object) {
    for (const auto& c : object.Components()) {
        const Component& component = *c;
        if (!component.IsDestroyPending() && typeid(component) == typeid(CanvasGroup)) {
            return static_cast<const CanvasGroup*>(&component);
        }
    }
    return nullptr;
}

}  // namespace

bool Button::BlockedByGroup() const {
    // Starts at the button's own object, and one blocking group at any level is enough; an
    // inactive or disabled group is ignored.
    for (const GameObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        if (const CanvasGroup* group = GroupOf(*o);
            group != nullptr && group->IsActiveAndEnabled() && !group->Interactable) {
            return true;
        }
    }
    return false;
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && !BlockedByGroup();
}

bool Button::TakesFocus() const {
    return Owner().ActiveInHierarchy() && !IsDestroyPending() && !BlockedByGroup();
}

Graphic* Button::Target() const {
    return TargetGraphic != nullptr ? TargetGraphic : Owner().GetComponent<Graphic>();
}

void Button::Press() {
    if (IsInteractable()) {
        OnClick.Invoke();
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        _pressed = true;
        ApplyLook();
    }
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyLook();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnDisable() {
    _pressed = false;
    ApplyLook();
}

void Button::LateUpdate() {
    // A group or the interactable flag may change between frames; the look follows.
    ApplyLook();
}

void Button::ApplyLook() {
    // IsInteractable is also false for a disabled component, so `!Enabled()` keeps that case out
    // of DisabledTint.
    const bool interactable = IsInteractable() || !Enabled();
    if (Graphic* target = Target()) {
        if (!interactable) {
            target->StateTint = DisabledTint;
        } else if (_pressed) {
            target->StateTint = PressedTint;
        } else {
            target->StateTint = Color::White();
        }
    }
    if (auto* rect = Owner().GetComponent<RectTransform>()) {
        rect->VisualScale = _pressed && interactable ? PressedScale : 1.0F;
    }
}

}  // namespace Platform::UI

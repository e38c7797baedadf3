/*
 * Shows and hides a translated hint by switching the object that holds its text.
 */
#include "core/match/tutorial/HintPanel.h"

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace Swishfall::Core::Tutorial {

namespace {

// A text without a parent serves as its own panel.
Platform::GameObject& Panel(Platform::UI::Text& text) {
    Platform::Transform* parent = text.GetTransform().Parent();
    return parent != nullptr ? parent->Owner() : text.Owner();
}

}  // namespace

void HintPanel::Show(const std::string& original) {
    _original = original;
    _text.SetText(Meta::Text::Tr(original));
    // Hide leaves this flag alone when there is a parent, but IsShown needs both objects active.
    _text.Owner().SetActive(true);
    Panel(_text).SetActive(true);
}

void HintPanel::Hide() {
    Panel(_text).SetActive(false);
}

bool HintPanel::IsShown() const {
    return _text.Owner().ActiveInHierarchy();
}

}  // namespace Swishfall::Core::Tutorial

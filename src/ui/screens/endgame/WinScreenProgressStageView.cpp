/*
 * Shows one stage's state by copying it from the view model into the stage's widgets when bound.
 */
#include "ui/screens/endgame/WinScreenProgressStageView.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Swishfall::UI::Views {

void WinScreenProgressStageView::DoBindings() {
    _bubble->SetActive(ViewModel->IsNext);
    // Null for the bonus stage, like the number text, so both need the check; the bubble is always
    // there.
    if (_completedBg != nullptr) {
        _completedBg->SetActive(ViewModel->IsCompleted);
    }
    if (_numberText != nullptr) {
        _numberText->SetText(std::to_string(ViewModel->Number));
    }
}

}  // namespace Swishfall::UI::Views

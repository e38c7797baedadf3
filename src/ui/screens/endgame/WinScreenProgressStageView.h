#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/endgame/WinScreenProgressViewModel.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {
class Text;
}

namespace Swishfall::UI::Views {

// One stage of the strip. The bonus stage has no number and no completed background, only the bubble.
class WinScreenProgressStageView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::WinScreenProgressStageViewModel> {
public:
    WinScreenProgressStageView(Platform::GameObject& bubble, Platform::GameObject* completedBg,
                               Platform::UI::Text* numberText)
        : _bubble(&bubble), _completedBg(completedBg), _numberText(numberText) {}

    bool IsBonusStage() const { return _numberText == nullptr; }
    Platform::GameObject& Bubble() const { return *_bubble; }
    Platform::UI::Text* NumberText() const { return _numberText; }

protected:
    void DoBindings() override;

private:
    Platform::GameObject* _bubble;
    Platform::GameObject* _completedBg;
    Platform::UI::Text* _numberText;
};

}  // namespace Swishfall::UI::Views

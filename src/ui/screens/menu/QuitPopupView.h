#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/menu/QuitPopupViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Views {

// The question the back key asks on the menu: "退出游戏？", yes or no. No answers back, so a second press
// of the key keeps the player in the game.
class QuitPopupView final : public DevUtilities::MVVM::ViewBase<ViewModels::QuitPopupViewModel> {
public:
    QuitPopupView(Platform::UI::Button& yesButton, Platform::UI::Button& noButton)
        : _yesButton(&yesButton), _noButton(&noButton) {}

    static QuitPopupView& Build(Platform::Transform& parent);

    Platform::UI::Button& YesButton() const { return *_yesButton; }
    Platform::UI::Button& NoButton() const { return *_noButton; }

protected:
    void DoBindings() override;

private:
    Platform::UI::Button* _yesButton;
    Platform::UI::Button* _noButton;
};

}  // namespace Swishfall::UI::Views

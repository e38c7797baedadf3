/*
 * Declares the view of the tournament's win screen and the widget pointers that Build collects for
 * its bindings.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/endgame/TournamentWinScreenViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

// Borrowed pointers to widgets under the view's root. They start as null and DoBindings does not
// check them, so a view made without Build needs all four filled in.
struct TournamentWinScreenParts {
    Platform::UI::Button* ClaimButton = nullptr;
    Platform::UI::Button* DoubleButton = nullptr;
    Platform::UI::Text* RewardText = nullptr;
    Platform::UI::Text* DoubleText = nullptr;
};

class TournamentWinScreenView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::TournamentWinScreenViewModel> {
public:
    explicit TournamentWinScreenView(const TournamentWinScreenParts& parts) : _parts(parts) {}

    static TournamentWinScreenView& Build(Platform::Transform& parent);

    const TournamentWinScreenParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    TournamentWinScreenParts _parts;
};

}  // namespace Swishfall::UI::Views

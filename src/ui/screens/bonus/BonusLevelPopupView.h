/*
 * Declares the bonus offer's view and the set of widgets it works on. Build must come first, as it
 * fills the set that DoBindings uses.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "platform/engine/Routine.h"
#include "ui/screens/bonus/BonusLevelPopupViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

// Pointers to widgets that live under the popup's root; the struct does not own them. Build sets
// all of them, and the view uses them without null checks.
struct BonusLevelPopupParts {
    Platform::UI::Button* CloseButton = nullptr;
    Platform::UI::Button* PlayButton = nullptr;
    Platform::UI::Text* TicketsText = nullptr;
    Platform::GameObject* TicketIcon = nullptr;
    Platform::GameObject* RvIcon = nullptr;
};

// The bonus level's offer: play at once, or close, which shows only after a few seconds.
class BonusLevelPopupView final : public DevUtilities::MVVM::ViewBase<ViewModels::BonusLevelPopupViewModel> {
public:
    static constexpr float CLOSE_APPEARS_AFTER = 3.0F;

    explicit BonusLevelPopupView(const BonusLevelPopupParts& parts) : _parts(parts) {}

    static BonusLevelPopupView& Build(Platform::Transform& parent);

    const BonusLevelPopupParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    // Shows the close button after the wait, unless the view was bound again meanwhile.
    Platform::Routine ActivateCloseButtonAfter3Seconds();

    BonusLevelPopupParts _parts;
};

}  // namespace Swishfall::UI::Views

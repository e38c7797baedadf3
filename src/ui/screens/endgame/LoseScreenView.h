/*
 * Declares the lose screen's view and the set of widget pointers that Build passes to it, so that
 * the bindings need not search the tree.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/endgame/LoseScreenViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

// Borrowed pointers to widgets under the view's root. DoBindings uses them without a null check,
// so all five must be set before binding.
struct LoseScreenParts {
    Platform::UI::Button* SkipButton = nullptr;
    Platform::UI::Button* RestartButton = nullptr;
    Platform::UI::Text* TicketsText = nullptr;
    Platform::GameObject* TicketIcon = nullptr;
    Platform::GameObject* RvIcon = nullptr;
};

class LoseScreenView final : public DevUtilities::MVVM::ViewBase<ViewModels::LoseScreenViewModel> {
public:
    explicit LoseScreenView(const LoseScreenParts& parts) : _parts(parts) {}

    static LoseScreenView& Build(Platform::Transform& parent);

    const LoseScreenParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    LoseScreenParts _parts;
};

}  // namespace Swishfall::UI::Views

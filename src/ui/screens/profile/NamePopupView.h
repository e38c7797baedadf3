/*
 * Shows the name being edited and passes each change of the text to the bound view model, whose
 * Save command runs from the popup's one button.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/profile/NamePopupViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
class InputField;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

class NamePopupView final : public DevUtilities::MVVM::ViewBase<ViewModels::NamePopupViewModel> {
public:
    NamePopupView(Platform::UI::Button& saveButton, Platform::UI::InputField& field)
        : _saveButton(&saveButton), _field(&field) {}

    static NamePopupView& Build(Platform::Transform& parent);

    Platform::UI::Button& SaveButton() const { return *_saveButton; }
    Platform::UI::InputField& Field() const { return *_field; }

protected:
    void DoBindings() override;

private:
    Platform::UI::Button* _saveButton;
    Platform::UI::InputField* _field;
    // Set on the first binding, so that binding again does not add a second listener to the same
    // field.
    bool _fieldSubscribed = false;
};

}  // namespace Swishfall::UI::Views

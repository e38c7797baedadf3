#include "ui/screens/profile/NamePopupView.h"

#include <string>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/PopupCard.h"
#include "ui/screens/profile/NameField.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

NamePopupView& NamePopupView::Build(Platform::Transform& parent) {
    const PopupCard popup = PopupCard::Build(parent, "NamePopup", Tr("你叫什么名字？"), {900, 820});
    UIBuilder::CreateText(*popup.Card, "Hint", Layout::Centre({780, 70}, {0, 170}), Tr("对手会看到这个名字"),
                          UIStyle::BODY_SIZE);
    Platform::UI::InputField& field = NameField::Build(*popup.Card, Layout::Centre({740, 140}, {0, 10}));
    Platform::UI::Button& save = popup.AddButton("SaveButton", {0, -240}, {560, 160}, Tr("保存"), true);
    // The popup has no other way out: the back key saves what is typed (or the default name).
    save.AnswersBack = true;
    UIBuilder::CreateIcon(save.Owner().GetTransform(), "Icon", Layout::At({0.0F, 0.5F}, {70, 0}, {80, 80}),
                          Platform::UI::Icons::Check());
    return popup.Root->AddComponent<NamePopupView>(save, field);
}

void NamePopupView::DoBindings() {
    _field->SetText(ViewModel->Name);
    // The field lives on this view's own children; the handler reaches whichever view model is bound.
    if (!_fieldSubscribed) {
        _fieldSubscribed = true;
        _field->OnValueChanged.AddListener([this](const std::string& text) {
            if (ViewModel) {
                ViewModel->Name = text;
            }
        });
    }
    BindButton(*_saveButton, ViewModel->Save);
}

}  // namespace Swishfall::UI::Views

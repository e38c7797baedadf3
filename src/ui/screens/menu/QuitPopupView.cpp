/*
 * Builds the quit question as a popup card with two buttons and binds them to the view model's
 * Quit and Stay commands, leaving what each answer does to the callbacks behind those commands.
 */
#include "ui/screens/menu/QuitPopupView.h"

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/PopupCard.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;

QuitPopupView& QuitPopupView::Build(Platform::Transform& parent) {
    const PopupCard popup = PopupCard::Build(parent, "QuitPopup", Tr("退出游戏？"), {860, 560});
    // Staying is the safe answer, so it is the one that stands out.
    Platform::UI::Button& yes = popup.AddButton("YesButton", {-190, -90}, {320, 150}, Tr("是"), false);
    // The buttons' positions are 380 apart (-190 to 190) and each is 320 wide, which leaves a gap
    // of 60 between them. Widening either one means moving both.
    Platform::UI::Button& no = popup.AddButton("NoButton", {190, -90}, {320, 150}, Tr("否"), true);
    no.AnswersBack = true;
    UIBuilder::CreateIcon(yes.Owner().GetTransform(), "Icon", Layout::At({0.0F, 0.5F}, {50, 0}, {64, 64}),
                          Platform::UI::Icons::Check());
    UIBuilder::CreateIcon(no.Owner().GetTransform(), "Icon", Layout::At({0.0F, 0.5F}, {50, 0}, {64, 64}),
                          Platform::UI::Icons::Close());
    return popup.Root->AddComponent<QuitPopupView>(yes, no);
}

void QuitPopupView::DoBindings() {
    BindButton(*_yesButton, ViewModel->Quit);
    BindButton(*_noButton, ViewModel->Stay);
}

}  // namespace Swishfall::UI::Views

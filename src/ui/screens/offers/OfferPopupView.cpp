/*
 * Lays out the booster offer popup on a shared card and fills it from its view model. The build
 * step creates the widgets with blank title and description and hands their pointers to the view
 * component. The binding step then writes the texts and picture, connects the two buttons, and
 * leaves just one of the two take-button icons active.
 */
#include "ui/screens/offers/OfferPopupView.h"

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/IconImage.h"
#include "ui/screens/PopupCard.h"
#include "ui/screens/icons/ScreenIcons.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

OfferPopupView& OfferPopupView::Build(Platform::Transform& parent) {
    const PopupCard popup = PopupCard::Build(parent, "OfferPopup", "", {900, 1150});
    OfferPopupParts parts;
    parts.TitleText = popup.Title;
    parts.Image = &UIBuilder::CreateImage(*popup.Card, "Image", Layout::Centre({300, 300}, {0, 200}),
                                          Platform::Color::White(), 150.0F);
    parts.DescriptionText = &UIBuilder::CreateText(
        *popup.Card, "Description", Layout::Centre({780, 200}, {0, -60}), "", UIStyle::BODY_SIZE);
    parts.TakeButton = &popup.AddButton("TakeButton", {0, -260}, {600, 160}, Meta::Text::Tr("领取"), true);
    Platform::Transform& take = parts.TakeButton->Owner().GetTransform();
    // This icon and the advert icon below share one position and size, since only one of them is
    // active once the view is bound.
    parts.TicketIcon = &UIBuilder::CreateIcon(take, "TicketIcon", Layout::At({0.0F, 0.5F}, {80, 0}, {90, 90}),
                                              Platform::UI::Icons::Ticket())
                            .Owner();
    parts.RvIcon = &UIBuilder::CreateIcon(take, "RvIcon", Layout::At({0.0F, 0.5F}, {80, 0}, {90, 90}),
                                          Platform::UI::Icons::Advert())
                        .Owner();
    parts.SkipButton = &popup.AddButton("SkipButton", {0, -450}, {400, 120}, Meta::Text::Tr("跳过"), false);
    UIBuilder::CreateIcon(parts.SkipButton->Owner().GetTransform(), "Icon",
                          Layout::At({0.0F, 0.5F}, {50, 0}, {64, 64}), ScreenIcons::Skip());
    // Set on the skip button, whose command reports false and spends nothing.
    parts.SkipButton->AnswersBack = true;
    return popup.Root->AddComponent<OfferPopupView>(parts);
}

void OfferPopupView::DoBindings() {
    BindButton(*_parts.SkipButton, ViewModel->Skip);
    BindButton(*_parts.TakeButton, ViewModel->Take);
    // Title and description are plain strings fixed when the view model was made, so they are
    // written once here and not bound for changes.
    _parts.TitleText->SetText(ViewModel->Title);
    _parts.DescriptionText->SetText(ViewModel->Description);
    IconImage::Apply(*_parts.Image, ViewModel->Icon);
    // With 2 tickets at construction IsTicketUsage is true, so the advert icon hides and the
    // ticket icon shows; with 0 it is the reverse.
    _parts.RvIcon->SetActive(!ViewModel->IsTicketUsage);
    _parts.TicketIcon->SetActive(ViewModel->IsTicketUsage);
}

}  // namespace Swishfall::UI::Views

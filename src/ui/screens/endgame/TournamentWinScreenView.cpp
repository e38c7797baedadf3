/*
 * Builds the screen shown for a won tournament and fills it from its view model. Build lays out
 * the card, the prize and the two buttons, and keeps pointers only to the widgets that DoBindings
 * needs. DoBindings writes both sums and connects the buttons to the claim and double commands.
 * Neither button is disabled here after a press; that the prize is paid only once is ensured by
 * the CoinsPrize behind both commands.
 */
#include "ui/screens/endgame/TournamentWinScreenView.h"

#include <cstdint>

#include "meta/gui/GUIExtensions.h"
#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

// Everything but the double and claim buttons' own contents hangs on the root, not on the card, so
// moving the card means moving the rest as well. The card is 1240 high and centred at 70, so it
// reaches from 690 down to -550; the lowest item, the claim button, ends at -450.
TournamentWinScreenView& TournamentWinScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "TournamentWinScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    UIBuilder::CreateImage(t, "Dim", Layout::Fill(), UIStyle::DIM);
    // On one opaque card like the ladder's win screen, so the court does not show through the prize.
    Platform::UI::Image& card =
        UIBuilder::CreateImage(t, "Card", Layout::Centre({940, 1240}, {0, 70}), UIStyle::DARK_TEXT, 48.0F);
    card.ShadowColor = Platform::Color(0.0F, 0.0F, 0.0F, 0.35F);
    Platform::UI::Text& banner =
        UIBuilder::CreateText(t, "Banner", Layout::At({0.5F, 1.0F}, {0, -300}, {900, 160}),
                              Meta::Text::Tr("冠军!"), 120.0F, UIStyle::COINS);
    UIBuilder::OutlineForColour(banner);
    UIBuilder::CreateIcon(t, "Trophy", Layout::Centre({240, 240}, {0, 290}), Platform::UI::Icons::Star());

    TournamentWinScreenParts parts;
    UIBuilder::CreateIcon(t, "RewardIcon", Layout::Centre({100, 100}, {-130, 80}),
                          Platform::UI::Icons::Coin());
    parts.RewardText = &UIBuilder::CreateText(t, "RewardText", Layout::Centre({300, 110}, {60, 80}), "0",
                                              UIStyle::TITLE_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(*parts.RewardText);

    // The label is empty because the button's content is a row of children. Measured from the
    // centre of the 640 wide button, the multiplier spans -170 to -40, the coin -25 to 55 and the
    // sum 55 to 275, which leaves 45 before the right edge at 320. A wider sum box has to fit in
    // that.
    parts.DoubleButton = &UIBuilder::CreateButton(t, "DoubleButton", Layout::Centre({640, 180}, {0, -160}),
                                                  UIStyle::PRIMARY, "");
    Platform::Transform& rv = parts.DoubleButton->Owner().GetTransform();
    UIBuilder::CreateIcon(rv, "AdvertIcon", Layout::At({0.0F, 0.5F}, {60, 0}, {90, 90}),
                          Platform::UI::Icons::Advert());
    // What the advert pays, read as on the ladder's win screen: the multiplier, the coin, the doubled sum.
    Platform::UI::Text& multiplier = UIBuilder::CreateText(
        rv, "Multiplier", Layout::Centre({130, 120}, {-105, 0}), "×2", UIStyle::TITLE_SIZE, UIStyle::COINS);
    UIBuilder::OutlineForColour(multiplier);
    UIBuilder::CreateIcon(rv, "CoinIcon", Layout::Centre({80, 80}, {15, 0}), Platform::UI::Icons::Coin());
    parts.DoubleText = &UIBuilder::CreateText(rv, "Text", Layout::Centre({220, 120}, {165, 0}), "",
                                              UIStyle::TITLE_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(*parts.DoubleText);
    parts.ClaimButton = &UIBuilder::CreateButton(t, "ClaimButton", Layout::Centre({480, 140}, {0, -380}),
                                                 UIStyle::SECONDARY, Meta::Text::Tr("领取"));
    UIBuilder::CreateIcon(parts.ClaimButton->Owner().GetTransform(), "Icon",
                          Layout::At({0.0F, 0.5F}, {50, 0}, {64, 64}), Platform::UI::Icons::Coin());
    // Taking the reward without the advert that doubles it.
    parts.ClaimButton->AnswersBack = true;
    // Confirm goes to the claim as well, so neither of the two answers set here starts an advert.
    parts.ClaimButton->AnswersConfirm = true;
    return root.AddComponent<TournamentWinScreenView>(parts);
}

// Both sums are written once and not bound, since the reward is fixed when the view model is
// built. A reward of 500 shows 500 on the card and twice that on the double button; the doubled
// sum is the clamped one, so the button shows what the advert really pays.
void TournamentWinScreenView::DoBindings() {
    const std::int32_t reward = ViewModel->Reward();
    _parts.RewardText->SetText(GUIExtensions::ToUIFormat(reward));
    _parts.DoubleText->SetText(GUIExtensions::ToUIFormat(ViewModel->DoubledReward()));
    BindButton(*_parts.ClaimButton, ViewModel->Claim);
    BindButton(*_parts.DoubleButton, ViewModel->Double);
}

}  // namespace Swishfall::UI::Views

/*
 * Builds the lose screen's widgets and ties them to its view model. Build creates the tree,
 * collects the pointers the bindings need in LoseScreenParts and adds the view to the root with
 * them. DoBindings then connects the two buttons to their commands, keeps the ticket count current
 * and picks the skip button's icon. What a skip costs is decided in the view model; the view only
 * shows it.
 */
#include "ui/screens/endgame/LoseScreenView.h"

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

// The card is only a backdrop: the banner, buttons and balance are children of the root, so they
// do not follow the card when it moves. Centred at 30 and 700 high, it reaches from 380 down to
// -320; the buttons take 140 to -40 and -80 to -240 inside that.
LoseScreenView& LoseScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "LoseScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    UIBuilder::CreateImage(t, "Dim", Layout::Fill(), UIStyle::DIM);
    // One opaque card holds the banner and both choices, as the win screen's does.
    Platform::UI::Image& card =
        UIBuilder::CreateImage(t, "Card", Layout::Centre({900, 700}, {0, 30}), UIStyle::DARK_TEXT, 48.0F);
    card.ShadowColor = Platform::Color(0.0F, 0.0F, 0.0F, 0.35F);
    Platform::UI::Image& balance = UIBuilder::CreateImage(
        t, "TicketsPanel", Layout::At({1.0F, 1.0F}, {-200, -100}, {340, 110}), UIStyle::DARK_TEXT, 55.0F);
    balance.OutlineColor = UIStyle::TICKETS;
    Platform::UI::Text& banner =
        UIBuilder::CreateText(t, "Banner", Layout::At({0.5F, 1.0F}, {0, -620}, {900, 160}),
                              Meta::Text::Tr("失败"), 120.0F, Platform::Color::FromBytes(0xFF, 0x4D, 0x6D));
    UIBuilder::OutlineForColour(banner);
    LoseScreenParts parts;
    parts.RestartButton = &UIBuilder::CreateButton(t, "RestartButton", Layout::Centre({640, 180}, {0, 50}),
                                                   UIStyle::PRIMARY, Meta::Text::Tr("重新开始"));
    // Playing the level again is free; the skip spends a ticket or plays an advert.
    parts.RestartButton->AnswersConfirm = true;
    UIBuilder::CreateIcon(parts.RestartButton->Owner().GetTransform(), "Icon",
                          Layout::At({0.0F, 0.5F}, {80, 0}, {80, 80}), Platform::UI::Icons::Play());
    parts.SkipButton = &UIBuilder::CreateButton(t, "SkipButton", Layout::Centre({640, 160}, {0, -160}),
                                                UIStyle::SECONDARY, Meta::Text::Tr("跳过"));
    Platform::Transform& skip = parts.SkipButton->Owner().GetTransform();
    // The ticket and advert icons share one spot on the skip button, so DoBindings has to leave
    // exactly one of them active.
    parts.TicketIcon = &UIBuilder::CreateIcon(skip, "TicketIcon", Layout::At({0.0F, 0.5F}, {80, 0}, {80, 80}),
                                              Platform::UI::Icons::Ticket())
                            .Owner();
    parts.RvIcon = &UIBuilder::CreateIcon(skip, "RvIcon", Layout::At({0.0F, 0.5F}, {80, 0}, {80, 80}),
                                          Platform::UI::Icons::Advert())
                        .Owner();
    UIBuilder::CreateIcon(t, "TicketsIcon", Layout::At({1.0F, 1.0F}, {-440, -115}, {80, 80}),
                          Platform::UI::Icons::Ticket());
    parts.TicketsText =
        &UIBuilder::CreateText(t, "TicketsText", Layout::At({1.0F, 1.0F}, {-215, -115}, {210, 80}), "0",
                               UIStyle::CAPTION_SIZE, Platform::Color::White());
    return root.AddComponent<LoseScreenView>(parts);
}

void LoseScreenView::DoBindings() {
    BindButton(*_parts.SkipButton, ViewModel->Skip);
    BindButton(*_parts.RestartButton, ViewModel->Restart);
    // Runs once on binding, which replaces the "0" from Build, and again whenever the count
    // changes.
    BindPropertyAndExecute<std::int32_t>(ViewModel->TicketsAmount(), [this](const std::int32_t& tickets) {
        _parts.TicketsText->SetText(GUIExtensions::ToUIFormat(tickets));
    });
    // Set once: TicketUsage is a plain flag taken when the view model was built, so spending a
    // ticket later does not swap the icons.
    _parts.TicketIcon->SetActive(ViewModel->TicketUsage);
    _parts.RvIcon->SetActive(!ViewModel->TicketUsage);
}

}  // namespace Swishfall::UI::Views

/*
 * Lays out the tournament popup on a shared card and binds it to its view model. Build creates the
 * widgets and keeps pointers to those that binding needs; DoBindings then wires the buttons, hands
 * the rows and the balance panel their own view models and follows the countdown text. Which of
 * the two main buttons shows is settled once, at binding.
 */
#include "ui/screens/tournament/TournamentPopupView.h"

#include <string>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/PopupCard.h"
#include "ui/screens/menu/CoinsTicketsPanelView.h"
#include "ui/screens/tournament/TournamentScreenRowView.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {
constexpr Platform::Vector2 CARD{920, 1480};
constexpr Platform::Vector2 ROW{800, 120};
// Larger than the row height of 120, which leaves 25 between neighbouring rows.
constexpr float ROW_STEP = 145.0F;
// The lowest row: offsets grow upwards, so stage 0 sits at -290 and stage 4 at -290 + 4 * 145 =
// 290.
constexpr float FIRST_ROW_Y = -290.0F;
}  // namespace

TournamentPopupView& TournamentPopupView::Build(Platform::Transform& parent) {
    PopupCard popup = PopupCard::Build(parent, "TournamentPopup", Meta::Text::Tr("锦标赛"), CARD);
    Platform::Transform& card = *popup.Card;
    TournamentPopupParts parts;

    Platform::UI::Text& timerCaption =
        UIBuilder::CreateText(card, "TimerCaption", Layout::At({0.5F, 1.0F}, {-210, -225}, {340, 60}),
                              Meta::Text::Tr("距离刷新"), UIStyle::BODY_SIZE, UIStyle::DARK_TEXT);
    // One line over the countdown; a longer language shrinks it instead of pushing it into the digits.
    timerCaption.Wrap = false;
    timerCaption.BestFit = true;
    timerCaption.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    // The zeros are only a placeholder; binding replaces them with the view model's text straight
    // away.
    parts.TimerText =
        &UIBuilder::CreateText(card, "TimerText", Layout::At({0.5F, 1.0F}, {-210, -300}, {340, 80}),
                               "00:00:00", UIStyle::TITLE_SIZE, UIStyle::DARK_TEXT);
    // The view and the view model size their row arrays by the same STAGE_COUNT, which is what
    // lets DoBindings index both with one counter.
    for (int i = 0; i < ViewModels::TournamentPopupViewModel::STAGE_COUNT; ++i) {
        parts.Rows[static_cast<std::size_t>(i)] = &TournamentScreenRowView::Build(
            card, i, {0.0F, FIRST_ROW_Y + ROW_STEP * static_cast<float>(i)}, ROW);
    }

    // Given no caption of its own, because the word, the coin and the price are placed inside it
    // as separate widgets.
    parts.BuyButton = &popup.AddButton("BuyButton", {0, -460}, {620, 160}, "", true);
    Platform::Transform& buy = parts.BuyButton->Owner().GetTransform();
    Platform::UI::Text& buyCaption =
        UIBuilder::CreateText(buy, "Caption", Layout::Centre({300, 120}, {-100, 0}), Meta::Text::Tr("报名"),
                              UIStyle::CAPTION_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(buyCaption);
    UIBuilder::CreateIcon(buy, "CoinIcon", Layout::Centre({80, 80}, {80, 0}), Platform::UI::Icons::Coin());
    // Fixed text: binding never updates it, so it has to be kept in step by hand with the entry
    // price charged.
    Platform::UI::Text& price = UIBuilder::CreateText(buy, "Price", Layout::Centre({160, 120}, {190, 0}),
                                                      "300", UIStyle::CAPTION_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(price);

    // Takes exactly the same place and size as the buy button, so the two must never be active
    // together; DoBindings sees to that.
    parts.ContinueButton = &popup.AddButton("ContinueButton", {0, -460}, {620, 160}, "", true);
    Platform::Transform& resume = parts.ContinueButton->Owner().GetTransform();
    UIBuilder::CreateIcon(resume, "PlayIcon", Layout::Centre({80, 80}, {-130, 0}),
                          Platform::UI::Icons::Play());
    Platform::UI::Text& resumeCaption =
        UIBuilder::CreateText(resume, "Caption", Layout::Centre({300, 120}, {40, 0}), Meta::Text::Tr("继续"),
                              UIStyle::CAPTION_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(resumeCaption);

    parts.ReturnButton =
        &popup.AddButton("ReturnButton", {0, -635}, {420, 120}, Meta::Text::Tr("返回"), false);
    parts.ReturnButton->AnswersBack = true;
    UIBuilder::CreateIcon(parts.ReturnButton->Owner().GetTransform(), "Icon",
                          Layout::At({0.0F, 0.5F}, {50, 0}, {64, 64}), Platform::UI::Icons::Close());

    // Beside the countdown, under the title, so it covers nothing of the in-game screen's panels.
    parts.CoinsTickets = &CoinsTicketsPanelView::Build(card);
    // Moves the panel from wherever its own Build put it.
    if (auto* panel = parts.CoinsTickets->Owner().GetComponent<Platform::UI::RectTransform>()) {
        panel->AnchoredPosition = {-40.0F, -192.0F};
    }
    // The parts are copied into the view as plain pointers, so they are good only while the
    // popup's objects live.
    return popup.Root->AddComponent<TournamentPopupView>(parts);
}

// The three commands come from the view model already wrapped to stop the countdown, so nothing
// here has to touch the timer.
void TournamentPopupView::DoBindings() {
    BindButton(*_parts.ContinueButton, ViewModel->Continue);
    BindButton(*_parts.ReturnButton, ViewModel->Return);
    BindButton(*_parts.BuyButton, ViewModel->Buy);
    _parts.CoinsTickets->Initialize(ViewModel->CoinsTicketsViewModel);
    for (std::size_t i = 0; i < _parts.Rows.size(); ++i) {
        _parts.Rows[i]->Initialize(ViewModel->Rows[i]);
    }
    BindPropertyAndExecute<std::string>(ViewModel->TimerText,
                                        [this](const std::string& text) { _parts.TimerText->SetText(text); });
    // Plain values, not reactive ones: a purchase made while the popup is open does not swap the
    // buttons.
    const bool purchased = ViewModel->IsPurchased;
    const bool completed = ViewModel->IsCompleted;
    // Paid and unfinished shows Continue, unpaid and unfinished shows Buy, and a completed
    // tournament shows neither, which leaves Return as the way out.
    _parts.ContinueButton->Owner().SetActive(purchased && !completed);
    _parts.BuyButton->Owner().SetActive(!purchased && !completed);
}

}  // namespace Swishfall::UI::Views

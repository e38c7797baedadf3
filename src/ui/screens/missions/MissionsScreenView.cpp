/*
 * Builds the missions screen and connects it to its view model. Build lays out a card with a fixed
 * set of mission rows, a balance panel and a popup offering a restart, and collects their pointers
 * in a parts struct. DoBindings gives each row its own mission view model, hides the rows left
 * over, and lets the view model drive the popup and its countdown text. Dispose releases the child
 * views before the screen itself.
 */
#include "ui/screens/missions/MissionsScreenView.h"

#include <cstddef>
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
#include "ui/screens/missions/MissionRowView.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

constexpr Platform::Vector2 CARD_SIZE{960, 1240};
// Needs an entry for each row, since Build indexes it alongside Rows. The step of 300 leaves a gap
// of 20 between rows 280 high.
constexpr float ROW_Y[] = {250, -50, -350};

// Returns the popup's game object for showing and hiding, and writes the timer text and restart
// button into `parts`. It must therefore run before `parts` is handed to the view.
Platform::GameObject& BuildRestartPopup(Platform::Transform& card, MissionsScreenParts& parts) {
    Platform::UI::Image& back = UIBuilder::CreateImage(card, "RestartPopup", Layout::Fill(40, 60, 40, 190),
                                                       Platform::Color::White(), 32.0F);
    Platform::Transform& t = back.Owner().GetTransform();
    UIBuilder::CreateIcon(t, "Icon", Layout::Centre({220, 220}, {0, 300}), Platform::UI::Icons::Check(),
                          UIStyle::PRIMARY);
    UIBuilder::CreateText(t, "Done", Layout::Centre({820, 100}, {0, 120}), Tr("全部任务已完成"),
                          UIStyle::CAPTION_SIZE);
    UIBuilder::CreateText(t, "Next", Layout::Centre({820, 70}, {0, 20}), Tr("新任务将在以下时间后出现"),
                          UIStyle::BODY_SIZE);
    // Left empty here; DoBindings fills it from the view model's timer text.
    parts.RestartPopupTimerText = &UIBuilder::CreateText(t, "Timer", Layout::Centre({820, 110}, {0, -80}), "",
                                                         UIStyle::TITLE_SIZE, UIStyle::TICKETS);
    Platform::UI::Button& restart = UIBuilder::CreateButton(
        t, "RestartButton", Layout::Centre({620, 160}, {0, -280}), UIStyle::PRIMARY, Tr("立即刷新"));
    UIBuilder::CreateIcon(restart.Owner().GetTransform(), "AdvertIcon",
                          Layout::At({0.0F, 0.5F}, {75, 0}, {80, 80}), Platform::UI::Icons::Advert());
    parts.RestartButton = &restart;
    return back.Owner();
}

}  // namespace

MissionsScreenView& MissionsScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "MissionsScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    MissionsScreenParts parts;
    // The backdrop takes presses, so the menu under the screen does not react while it is open.
    UIBuilder::CreateImage(t, "Dim", Layout::Fill(), UIStyle::DIM);
    Platform::UI::Image& card = UIBuilder::CreateImage(t, "Card", Layout::Centre(CARD_SIZE, {0, -190}),
                                                       Platform::Color::White(), 40.0F);
    Platform::Transform& c = card.Owner().GetTransform();
    UIBuilder::CreateIcon(c, "TitleIcon", Layout::At({0.5F, 1.0F}, {-170, -95}, {90, 90}),
                          Platform::UI::Icons::Check(), UIStyle::PRIMARY);
    UIBuilder::CreateText(c, "Title", Layout::At({0.5F, 1.0F}, {40, -95}, {400, 110}), Tr("任务"),
                          UIStyle::TITLE_SIZE);
    parts.CloseButton = &UIBuilder::CreateButton(
        c, "CloseButton", Layout::At({1.0F, 1.0F}, {-30, -30}, {110, 110}), UIStyle::SECONDARY, "");
    parts.CloseButton->AnswersBack = true;
    UIBuilder::CreateIcon(parts.CloseButton->Owner().GetTransform(), "Icon", Layout::Centre({60, 60}),
                          Platform::UI::Icons::Close());

    // Made before the rows because each of them needs the rectangle of the panel's coin text as
    // the target for its flying coins.
    parts.CoinsTicketsPanel = &CoinsTicketsPanelView::Build(t);
    Platform::UI::RectTransform* coinsTarget =
        parts.CoinsTicketsPanel->CoinsText().Owner().GetComponent<Platform::UI::RectTransform>();
    for (std::size_t i = 0; i < parts.Rows.size(); ++i) {
        const std::string name = "Row" + std::to_string(i);
        parts.Rows[i] = &MissionRowView::Build(c, name.c_str(), {0, ROW_Y[i]}, coinsTarget);
    }
    // The same struct is both argument and destination: the call fills two other fields, and its
    // result fills this one.
    parts.RestartPopup = &BuildRestartPopup(c, parts);
    return root.AddComponent<MissionsScreenView>(parts);
}

// The rows and the panel are views with view models of their own, so they are set up through
// Initialize instead of being bound control by control.
void MissionsScreenView::DoBindings() {
    ViewModels::MissionsScreenViewModel& vm = *ViewModel;
    BindButton(*_parts.CloseButton, vm.Close);
    _parts.CoinsTicketsPanel->Initialize(vm.CoinsTicketsViewModel);
    for (std::size_t i = 0; i < _parts.Rows.size(); ++i) {
        MissionRowView& row = *_parts.Rows[i];
        // Pairs rows and missions by index. With two missions, rows 0 and 1 are initialized and
        // row 2 is hidden; missions beyond the last row are not shown.
        if (i < vm.Missions.size()) {
            row.Initialize(vm.Missions[i]);
        } else {
            // A catalogue of fewer missions leaves the rest of the rows empty.
            row.Owner().SetActive(false);
        }
    }
    BindButton(*_parts.RestartButton, vm.Restart);
    // The popup covers the card by being switched on and off as a whole; the rows are not touched
    // here.
    BindPropertyAndExecute<bool>(vm.ShowRestartPopup,
                                 [this](const bool& show) { _parts.RestartPopup->SetActive(show); });
    BindPropertyAndExecute<std::string>(vm.RestartPopupTimerText, [this](const std::string& text) {
        _parts.RestartPopupTimerText->SetText(text);
    });
}

void MissionsScreenView::Dispose() {
    // The rows and the panel hold the screen's row view models; they go first.
    for (MissionRowView* row : _parts.Rows) {
        // Also reaches rows that were hidden without ever being given a view model, so a row's
        // Dispose has to work when nothing was bound.
        row->Dispose();
    }
    _parts.CoinsTicketsPanel->Dispose();
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views

/*
 * Builds the popups that announce unlocked missions and an unlocked tournament. Both builders pass
 * their own name, texts, icon and colour to one shared layout routine, which returns the popup
 * root and hands back the two buttons through reference parameters. Each builder then attaches its
 * own view type to that root. Both buttons run the same close command, and the bool sent with it
 * tells agreement from dismissal.
 */
#include "ui/screens/popups/UnlockedPopupView.h"

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/PopupCard.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

// The two button pointers are outputs. Both are assigned before the return, so callers may start
// them as null and dereference them afterwards.
Platform::GameObject& UnlockedPopupView::BuildWidgets(Platform::Transform& parent, const Look& look,
                                                      Platform::UI::Button*& close,
                                                      Platform::UI::Button*& agree) {
    const PopupCard popup = PopupCard::Build(parent, look.Name, look.Title, {900, 1000});
    Platform::UI::Image& disc = UIBuilder::CreateImage(
        *popup.Card, "Picture", Layout::Centre({260, 260}, {0, 160}), look.Colour, 130.0F);
    // The icon is a child of the disc and smaller, 160 against 260, which leaves 50 units of the
    // disc's colour on each side.
    UIBuilder::CreateIcon(disc.Owner().GetTransform(), "Icon", Layout::Centre({160, 160}), look.Picture);
    Platform::UI::Text& text = UIBuilder::CreateText(
        *popup.Card, "Text", Layout::Centre({780, 130}, {0, -80}), look.Text, UIStyle::BODY_SIZE);
    text.LineSpacing = 1.2F;
    agree = &popup.AddButton("AgreeButton", {0, -300}, {560, 160}, look.AgreeCaption, true);
    UIBuilder::CreateIcon(agree->Owner().GetTransform(), "Icon", Layout::At({0.0F, 0.5F}, {70, 0}, {80, 80}),
                          Platform::UI::Icons::Play());
    // The play icon sits at the left of this same button, so the caption has to be kept from
    // running under it.
    PopupCard::KeepCaptionClearOfIcon(*agree, 130.0F);
    close = &popup.AddButton("CloseButton", {340, 390}, {110, 110}, "", false);
    close->AnswersBack = true;
    UIBuilder::CreateIcon(close->Owner().GetTransform(), "Icon", Layout::Centre({60, 60}),
                          Platform::UI::Icons::Close());
    return *popup.Root;
}

void UnlockedPopupView::DoBindings() {
    // Close() yields the command, and the last argument is the value it receives: false for
    // dismissed, true for agreed.
    BindButton(*_closeButton, ViewModel->Close(), false);
    BindButton(*_agreeButton, ViewModel->Close(), true);
}

MissionsUnlockedPopupView& MissionsUnlockedPopupView::Build(Platform::Transform& parent) {
    Platform::UI::Button* close = nullptr;
    Platform::UI::Button* agree = nullptr;
    // The braces fill a Look by position: name, title, text, agree caption, picture, colour.
    // Reordering its members would mix these up.
    Platform::GameObject& root =
        BuildWidgets(parent,
                     {"MissionsUnlockedPopup", Tr("任务已解锁"), Tr("完成任务，赢取金币！"), Tr("查看任务"),
                      Platform::UI::Icons::Check(), UIStyle::PRIMARY},
                     close, agree);
    return root.AddComponent<MissionsUnlockedPopupView>(*close, *agree);
}

// Same layout and buttons as the missions popup; only the Look and the attached view type differ.
TournamentUnlockedPopupView& TournamentUnlockedPopupView::Build(Platform::Transform& parent) {
    Platform::UI::Button* close = nullptr;
    Platform::UI::Button* agree = nullptr;
    Platform::GameObject& root =
        BuildWidgets(parent,
                     {"TournamentUnlockedPopup", Tr("锦标赛已解锁"), Tr("五轮淘汰赛，赢取大奖！"), Tr("参加"),
                      Platform::UI::Icons::Star(), UIStyle::TICKETS},
                     close, agree);
    return root.AddComponent<TournamentUnlockedPopupView>(*close, *agree);
}

}  // namespace Swishfall::UI::Views

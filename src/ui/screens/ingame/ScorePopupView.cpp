/*
 * Shows the score between rounds of play as a card that closes itself. Build lays out both scores
 * and names on a popup card and attaches the view. DoBindings copies the numbers and names from
 * the view model once, without following later changes, and starts a coroutine. When its wait is
 * over, the coroutine runs the view model's Close command.
 */
#include "ui/screens/ingame/ScorePopupView.h"

#include <string>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/PopupCard.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

ScorePopupView& ScorePopupView::Build(Platform::Transform& parent) {
    const PopupCard popup = PopupCard::Build(parent, "ScorePopup", Meta::Text::Tr("比分"), {860, 620});
    Platform::UI::Text& player =
        UIBuilder::CreateText(*popup.Card, "PlayerScore", Layout::Centre({250, 200}, {-220, -30}), "0",
                              140.0F, Platform::Color::FromBytes(0x3A, 0x86, 0xFF));
    // The colon sits at the card's middle with the scores 220 to either side. The names use the
    // same offsets, so each stays centred under its number.
    UIBuilder::CreateText(*popup.Card, "Colon", Layout::Centre({100, 200}, {0, -30}), ":", 140.0F);
    Platform::UI::Text& enemy =
        UIBuilder::CreateText(*popup.Card, "EnemyScore", Layout::Centre({250, 200}, {220, -30}), "0", 140.0F,
                              Platform::Color::FromBytes(0xFF, 0x4D, 0x6D));
    // Each name under its own score, in its side's colour: the card's title stays the title.
    Platform::UI::Text& playerName =
        UIBuilder::CreateText(*popup.Card, "PlayerName", Layout::Centre({380, 80}, {-220, -190}), "",
                              UIStyle::BODY_SIZE, Platform::Color::FromBytes(0x3A, 0x86, 0xFF));
    Platform::UI::Text& name =
        UIBuilder::CreateText(*popup.Card, "EnemyName", Layout::Centre({380, 80}, {220, -190}), "",
                              UIStyle::BODY_SIZE, Platform::Color::FromBytes(0xFF, 0x4D, 0x6D));
    // The constructor takes only the enemy's name text. The player's is handed over separately on
    // the next line, which is why DoBindings checks that pointer before using it.
    auto& view = popup.Root->AddComponent<ScorePopupView>(player, enemy, name);
    view.SetPlayerNameText(playerName);
    return view;
}

void ScorePopupView::DoBindings() {
    _playerScoreText->SetText(std::to_string(ViewModel->PlayerBalls));
    _enemyScoreText->SetText(std::to_string(ViewModel->EnemyBalls));
    // Shown as the duel's panels show them, so a default name reads in the player's language here too.
    _enemyNameText->SetText(Meta::Text::Tr(ViewModel->EnemyName));
    if (_playerNameText != nullptr) {
        _playerNameText->SetText(Meta::Text::Tr(ViewModel->PlayerName));
    }
    // Started last, so the texts are filled in before the countdown to closing begins.
    StartCoroutine(Animate());
}

void ScorePopupView::OnAnimationComplete() {
    // The view model may have been released during the wait, and then there is nothing left to
    // close.
    if (ViewModel) {
        ViewModel->Close.Execute();
    }
}

Platform::Routine ScorePopupView::Animate() {
    co_await Platform::WaitForSecondsRealtime(ANIMATION_SECONDS);
    OnAnimationComplete();
}

}  // namespace Swishfall::UI::Views

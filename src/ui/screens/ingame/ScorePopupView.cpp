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
    UIBuilder::CreateText(*popup.Card, "Colon", Layout::Centre({100, 200}, {0, -30}), ":", 140.0F);
    Platform::UI::Text& enemy =
        UIBuilder::CreateText(*popup.Card, "EnemyScore", Layout::Centre({250, 200}, {220, -30}), "0", 140.0F,
                              Platform::Color::FromBytes(0xFF, 0x4D, 0x6D));
    Platform::UI::Text& name = UIBuilder::CreateText(
        *popup.Card, "EnemyName", Layout::Centre({700, 80}, {0, -220}), "", UIStyle::BODY_SIZE);
    return popup.Root->AddComponent<ScorePopupView>(player, enemy, name);
}

void ScorePopupView::DoBindings() {
    _playerScoreText->SetText(std::to_string(ViewModel->PlayerBalls));
    _enemyScoreText->SetText(std::to_string(ViewModel->EnemyBalls));
    _enemyNameText->SetText(ViewModel->EnemyName);
    StartCoroutine(Animate());
}

void ScorePopupView::OnAnimationComplete() {
    if (ViewModel) {
        ViewModel->Close.Execute();
    }
}

Platform::Routine ScorePopupView::Animate() {
    co_await Platform::WaitForSecondsRealtime(ANIMATION_SECONDS);
    OnAnimationComplete();
}

}  // namespace Swishfall::UI::Views

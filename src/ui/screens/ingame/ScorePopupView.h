#pragma once

#include "devutilities/views/ViewBase.h"
#include "platform/engine/Routine.h"
#include "ui/screens/ingame/ScorePopupViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Text;
}

namespace Swishfall::UI::Views {

// Pops in, holds, and closes itself when its animation ends. The game is paused while it shows, so the
// animation runs in real time.
class ScorePopupView final : public DevUtilities::MVVM::ViewBase<ViewModels::ScorePopupViewModel> {
public:
    // Seconds from opening to the end of the animation.
    static constexpr float ANIMATION_SECONDS = 1.5F;

    ScorePopupView(Platform::UI::Text& playerScoreText, Platform::UI::Text& enemyScoreText,
                   Platform::UI::Text& enemyNameText)
        : _playerScoreText(&playerScoreText),
          _enemyScoreText(&enemyScoreText),
          _enemyNameText(&enemyNameText) {}

    void SetPlayerNameText(Platform::UI::Text& text) { _playerNameText = &text; }

    static ScorePopupView& Build(Platform::Transform& parent);

    void OnAnimationComplete();

    Platform::UI::Text& PlayerScoreText() const { return *_playerScoreText; }
    Platform::UI::Text& EnemyScoreText() const { return *_enemyScoreText; }

protected:
    void DoBindings() override;

private:
    Platform::Routine Animate();

    Platform::UI::Text* _playerScoreText;
    Platform::UI::Text* _enemyScoreText;
    Platform::UI::Text* _enemyNameText;
    Platform::UI::Text* _playerNameText = nullptr;
};

}  // namespace Swishfall::UI::Views

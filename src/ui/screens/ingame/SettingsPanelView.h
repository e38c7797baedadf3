#pragma once

#include <array>
#include <functional>

#include "devutilities/views/ViewBase.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/screens/ingame/SettingsPanelViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
class RectTransform;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Controls {
class ActiveInactiveButton;
}

namespace Swishfall::UI::Views {

struct SettingsPanelParts {
    // The gear that folds and unfolds the panel.
    Platform::UI::Button* ToggleButton = nullptr;
    Controls::ActiveInactiveButton* AudioButton = nullptr;
    Controls::ActiveInactiveButton* VibroButton = nullptr;
    // Shows the language in use, in its own writing; a press switches to the other.
    Platform::UI::Button* LanguageButton = nullptr;
    Platform::UI::Text* LanguageText = nullptr;
    // Where the audio, vibration and language buttons rest when unfolded; folded, they sit under the gear.
    std::array<Platform::Vector2, 3> ShownPositions{};
};

// A gear with the sound, vibration and language switches folded under it. It starts folded; a press on the
// gear while the panel is still moving is ignored, so the fold never ends up out of step with the gear.
class SettingsPanelView final : public DevUtilities::MVVM::ViewBase<ViewModels::SettingsPanelViewModel> {
public:
    // One way of the fold: the share of the way out (0 under the gear, 1 laid out) it moves to.
    struct FoldAnimation {
        float Target = 0.0F;
        Platform::Tweening::Ease Ease = Platform::Tweening::Ease::OutQuad;
    };

    static constexpr float FOLD_SECONDS = 0.28F;

    explicit SettingsPanelView(const SettingsPanelParts& parts);

    // Under the player's panel, top left.
    static SettingsPanelView& Build(Platform::Transform& parent);

    const SettingsPanelParts& Parts() const { return _parts; }
    bool IsShowing() const { return _isShowing; }
    bool IsAnimating() const { return !_animationCompleted; }
    // 0 folded, 1 unfolded; overshoots a little while moving.
    float Unfolded() const { return _unfolded; }
    // Laid out at once, as a panel rebuilt under the player's finger was left.
    void ShowUnfolded();

    void Dispose() override;

protected:
    void DoBindings() override;

private:
    void OnToggle();
    // Runs from wherever the fold is now; the callback runs only when it plays to its end.
    Platform::Tweening::TweenHandle Play(const FoldAnimation& animation, std::function<void()> onComplete);
    void SetUnfolded(float share);

    SettingsPanelParts _parts;
    Platform::UI::Button* _toggleButton;
    FoldAnimation _showAnimation{1.0F, Platform::Tweening::Ease::OutBack};
    FoldAnimation _hideAnimation{0.0F, Platform::Tweening::Ease::InBack};
    Controls::ActiveInactiveButton* _vibroButton;
    Controls::ActiveInactiveButton* _audioButton;
    bool _isShowing = false;
    bool _animationCompleted = true;
    Platform::Tweening::TweenHandle _animation;
    float _unfolded = 0.0F;
    // A re-binding must not leave the first view model's commands on the switches.
    int _vibroSubscription = 0;
    int _audioSubscription = 0;
};

}  // namespace Swishfall::UI::Views

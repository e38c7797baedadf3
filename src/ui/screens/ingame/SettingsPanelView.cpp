/*
 * Builds and animates a row of round buttons that folds under a gear. One number, the unfolded
 * share, drives the whole movement: SetUnfolded turns it into the buttons' positions, scale and
 * active state and into the gear's angle, and both the tween and ShowUnfolded go through it. A
 * press on the gear reaches OnToggle, which picks the opposite fold and hands it to Play. Presses
 * on the switches go out as view model commands, and their pictures follow the bound properties.
 */
#include "ui/screens/ingame/SettingsPanelView.h"

#include <algorithm>
#include <utility>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/ActiveInactiveButton.h"

namespace Swishfall::UI::Views {

using Platform::Vector2;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;

namespace {

constexpr float BUTTON_SIZE = 88.0F;
// Centre to centre, so neighbouring buttons keep 108 - 88 = 20 units between their edges.
constexpr float SPACING = 108.0F;
constexpr float LANGUAGE_FONT_SIZE = 34.0F;
// The dark translucent round of the other in-game pills, so the buttons read over any playground.
constexpr Platform::Color BACKDROP{0.11F, 0.21F, 0.34F, 0.55F};

// Centred `x` from the panel's left edge, so a scale shrinks it into its own middle.
Layout RoundAt(float x) {
    return {{0.0F, 0.5F}, {0.0F, 0.5F}, {0.5F, 0.5F}, {x, 0.0F}, {BUTTON_SIZE, BUTTON_SIZE}};
}

Platform::UI::Button& RoundButton(Platform::Transform& parent, const char* name, float x) {
    Platform::UI::Button& button = UIBuilder::CreateButton(parent, name, RoundAt(x), BACKDROP, "");
    // Half the side rounds the square into a full circle: 44 on a button of 88.
    button.Owner().GetComponent<Platform::UI::Image>()->CornerRadius = BUTTON_SIZE * 0.5F;
    return button;
}

// Only the x of the position is used, since the row has a single height.
Controls::ActiveInactiveButton& Switch(Platform::Transform& parent, const char* name, Vector2 position,
                                       Platform::UI::SpritePtr on, Platform::UI::SpritePtr off) {
    Platform::UI::Button& button = RoundButton(parent, name, position.x);
    // `on` is passed without a move because it is still needed below, where both sprites are moved
    // into the control.
    Platform::UI::Image& icon =
        UIBuilder::CreateIcon(button.Owner().GetTransform(), "Icon", Layout::Fill(14, 14, 14, 14), on);
    return button.Owner().AddComponent<Controls::ActiveInactiveButton>(&icon, std::move(on), std::move(off),
                                                                       &button);
}

}  // namespace

SettingsPanelView::SettingsPanelView(const SettingsPanelParts& parts)
    : _parts(parts),
      _toggleButton(parts.ToggleButton),
      _vibroButton(parts.VibroButton),
      _audioButton(parts.AudioButton) {
    // Puts the buttons under the gear and switches them off at once, though Build created them
    // laid out. It goes through the gear and all three buttons, so those pointers must be set
    // before the component is added.
    SetUnfolded(0.0F);
}

// The widget is 88 + 3 * 108 = 412 wide, which ends exactly at the last button's right edge: its
// centre is at 44 + 324 = 368, and half a button adds 44.
SettingsPanelView& SettingsPanelView::Build(Platform::Transform& parent) {
    // One row between the player's avatar and the booster timers, clear of the menu's store button.
    Platform::GameObject& root = UIBuilder::CreateWidget(
        parent, "SettingsPanel",
        Layout::At({0.0F, 1.0F}, {40, -232}, {BUTTON_SIZE + 3 * SPACING, BUTTON_SIZE}));
    Platform::Transform& t = root.GetTransform();
    const float gear = BUTTON_SIZE * 0.5F;
    SettingsPanelParts parts;
    // Centres at x = 152, 260 and 368, in the order SetUnfolded indexes them: audio, vibration,
    // language.
    parts.ShownPositions = {Vector2{gear + SPACING, 0.0F}, Vector2{gear + 2 * SPACING, 0.0F},
                            Vector2{gear + 3 * SPACING, 0.0F}};
    // Made before the gear, so the gear is drawn over them while they fold under it.
    parts.AudioButton = &Switch(t, "AudioButton", parts.ShownPositions[0], Platform::UI::Icons::Sound(),
                                Platform::UI::Icons::SoundOff());
    parts.VibroButton = &Switch(t, "VibroButton", parts.ShownPositions[1], Platform::UI::Icons::Vibration(),
                                Platform::UI::Icons::VibrationOff());
    parts.LanguageButton = &RoundButton(t, "LanguageButton", parts.ShownPositions[2].x);
    parts.LanguageText =
        &UIBuilder::CreateText(parts.LanguageButton->Owner().GetTransform(), "Label",
                               Layout::Fill(6, 6, 6, 6), "", LANGUAGE_FONT_SIZE, Platform::Color::White());
    parts.LanguageText->Bold = true;
    parts.ToggleButton = &RoundButton(t, "ToggleButton", gear);
    UIBuilder::CreateIcon(parts.ToggleButton->Owner().GetTransform(), "Icon", Layout::Fill(12, 12, 12, 12),
                          Platform::UI::Icons::Settings());
    return root.AddComponent<SettingsPanelView>(parts);
}

void SettingsPanelView::DoBindings() {
    // The listeners keep pointers to this view model's commands instead of looking them up at each
    // press, so they have to be removed before another view model is bound.
    DevUtilities::MVVM::ICommand<>* toggleVibro = &ViewModel->ToggleVibro;
    DevUtilities::MVVM::ICommand<>* toggleAudio = &ViewModel->ToggleAudio;
    _vibroSubscription = _vibroButton->SubscribeClicked([toggleVibro] { toggleVibro->Execute(); });
    _audioSubscription = _audioButton->SubscribeClicked([toggleAudio] { toggleAudio->Execute(); });
    // The picture is set from the property and not from the press, so a change made elsewhere
    // shows here too.
    BindPropertyAndExecute<bool>(ViewModel->Audio,
                                 [this](const bool& enabled) { _audioButton->SetSpriteActive(enabled); });
    BindPropertyAndExecute<bool>(ViewModel->Vibro,
                                 [this](const bool& enabled) { _vibroButton->SetSpriteActive(enabled); });
    // Each language by its own name, so a player who cannot read the other one still finds theirs.
    BindPropertyAndExecute<std::string>(ViewModel->Language, [this](const std::string& code) {
        // Every code other than the English one gets the Chinese label, the same two-way split
        // that ToggleLanguage makes.
        _parts.LanguageText->SetText(
            code == Meta::Text::LanguageCode(Meta::Text::Language::English) ? "EN" : "中文");
    });
    BindButton(*_parts.LanguageButton, ViewModel->ToggleLanguage);
    // If a binding comes in the middle of a fold, this lets the gear answer again; a tween still
    // running is killed by the next OnToggle.
    _animationCompleted = true;
    BindButton(*_toggleButton, [this] { OnToggle(); });
}

void SettingsPanelView::Dispose() {
    // The switches' listeners point into the view model, which the base lets go.
    if (_vibroSubscription != 0) {
        // The exchange clears the id before the call, so a second Dispose finds 0 and skips this.
        _vibroButton->UnsubscribeClicked(std::exchange(_vibroSubscription, 0));
    }
    if (_audioSubscription != 0) {
        _audioButton->UnsubscribeClicked(std::exchange(_audioSubscription, 0));
    }
    ViewBase::Dispose();
}

void SettingsPanelView::ShowUnfolded() {
    // A killed tween does not report its end, so the flag must be raised by hand here, or the gear
    // would go on ignoring presses.
    _animation.Kill(false);
    _animationCompleted = true;
    _isShowing = true;
    SetUnfolded(1.0F);
}

void SettingsPanelView::OnToggle() {
    if (!_animationCompleted) {
        return;
    }
    // Chosen before _isShowing flips: a panel that is showing gets the hide animation.
    const FoldAnimation& animation = _isShowing ? _hideAnimation : _showAnimation;
    _isShowing = !_isShowing;
    // Lowered before Play, so the completion callback is the last to write the flag whenever it
    // comes.
    _animationCompleted = false;
    _animation.Kill(false);
    _animation = Play(animation, [this] { _animationCompleted = true; });
}

Platform::Tweening::TweenHandle SettingsPanelView::Play(const FoldAnimation& animation,
                                                        std::function<void()> onComplete) {
    // The setter stores the share and lays out the row in one go, so _unfolded matches what is on
    // screen at each step.
    auto& tween = Platform::Tweening::Tweens::To([this] { return _unfolded; },
                                                 [this](const float& share) { SetUnfolded(share); },
                                                 animation.Target, FOLD_SECONDS);
    // Real time: the slow motion of aiming must not drag the panel along. Linked, so a destroyed panel
    // is never touched and never called back.
    tween.SetEase(animation.Ease).SetUpdate(true).SetLink(Owner()).OnComplete(std::move(onComplete));
    return tween.Handle();
}

void SettingsPanelView::SetUnfolded(float share) {
    _unfolded = share;
    // Read from the gear itself, so the row folds to wherever the gear stands.
    const Vector2 gear = _toggleButton->Owner().GetComponent<Platform::UI::RectTransform>()->AnchoredPosition;
    // Both back eases swing past 1: showing overshoots at its end, and hiding first moves further
    // out. The position follows that, while the clamp here only keeps a share below zero from
    // mirroring the buttons.
    const float scale = std::max(0.0F, share);
    const bool visible = share > 0.0F;
    auto place = [&](Platform::GameObject& object, Vector2 shown) {
        // A straight line from the gear to the resting place. With the gear at 44 and audio at
        // 152, a share of 0.5 gives 98 and an overshoot to 1.1 gives 162.8.
        object.GetComponent<Platform::UI::RectTransform>()->AnchoredPosition = gear + (shown - gear) * share;
        object.GetTransform().SetLocalScale({scale, scale, 1.0F});
        // Folded away, they take no presses.
        if (object.ActiveSelf() != visible) {
            // This runs at each step of the tween, so the active state is written only when it
            // changes.
            object.SetActive(visible);
        }
    };
    place(_audioButton->Owner(), _parts.ShownPositions[0]);
    place(_vibroButton->Owner(), _parts.ShownPositions[1]);
    place(_parts.LanguageButton->Owner(), _parts.ShownPositions[2]);
    // Uses the raw share, so the gear overshoots with the row: -90 degrees at 1, -99 at 1.1.
    _toggleButton->Owner().GetTransform().SetLocalEulerAngles({0.0F, 0.0F, -90.0F * share});
}

}  // namespace Swishfall::UI::Views

/*
 * Ties a button's click event to the sound player through one listener, whose id is kept so that
 * it can be removed again. SetupFor wraps this for a factory, adding a binder to each button
 * passed in; Construct attaches the listener, and Detach undoes it on destruction or before a new
 * Construct.
 */
#include "core/match/audio/ButtonSoundBinder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace Swishfall::AudioSystem {

void ButtonSoundBinder::Construct(ISoundPlayer& soundPlayer, const AudioClipConfig& sound) {
    // A second Construct would otherwise leave two listeners, and one click would play two sounds.
    Detach();
    _button = Owner().GetComponent<Platform::UI::Button>();
    if (_button == nullptr) {
        Platform::Log::Warning("ButtonSoundBinder on " + Owner().Name() + ": there is no button to bind");
        return;
    }
    ISoundPlayer* player = &soundPlayer;
    // The listener holds the player's address and its own copy of the config, so it never reaches
    // back into the binder.
    _listener = _button->OnClick.AddListener([player, sound] { player->Play(sound); });
}

void ButtonSoundBinder::Detach() {
    // Only while the button is still on the object: it may have been destroyed on its own first.
    if (_button != nullptr && Owner().GetComponent<Platform::UI::Button>() == _button) {
        _button->OnClick.RemoveListener(_listener);
    }
    // Forgetting the button makes a repeated Detach harmless.
    _button = nullptr;
    _listener = 0;
}

std::function<void(Platform::UI::Button&)> ButtonSoundBinder::SetupFor(ISoundPlayer& soundPlayer,
                                                                       AudioClipConfig sound) {
    ISoundPlayer* player = &soundPlayer;
    return [player, sound = std::move(sound)](Platform::UI::Button& button) {
        button.Owner().AddComponent<ButtonSoundBinder>().Construct(*player, sound);
    };
}

}  // namespace Swishfall::AudioSystem

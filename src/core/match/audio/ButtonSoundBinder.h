#pragma once

#include <functional>

#include "core/match/audio/AudioClipConfig.h"
#include "core/match/audio/ISoundPlayer.h"
#include "platform/engine/Component.h"

namespace Platform::UI {
class Button;
}

namespace Swishfall::AudioSystem {

// Plays a sound on every click of the button on its own object: the GUI factory gives one to every button
// of every view it creates, with the shared sound player and the click sound.
class ButtonSoundBinder final : public Platform::Component {
public:
    // The sound player must outlive the button; the clip is kept.
    void Construct(ISoundPlayer& soundPlayer, const AudioClipConfig& sound);

    // The GUI factory's button setup: a binder with this player and sound on each button it is given.
    static std::function<void(Platform::UI::Button&)> SetupFor(ISoundPlayer& soundPlayer,
                                                               AudioClipConfig sound);

protected:
    void OnDestroy() override { Detach(); }

private:
    void Detach();

    Platform::UI::Button* _button = nullptr;
    int _listener = 0;
};

}  // namespace Swishfall::AudioSystem

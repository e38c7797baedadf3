#pragma once

#include "platform/ui/Sprite.h"

namespace Platform::UI {

// The small pictures that carry the meaning of the game's buttons and counters, drawn as vectors so they
// are sharp at any size. Shared: each is made once.
class Icons {
public:
    static SpritePtr Coin();
    static SpritePtr Ticket();
    // A rewarded advert: a film frame with a play mark.
    static SpritePtr Advert();
    static SpritePtr Close();
    static SpritePtr Lock();
    static SpritePtr Gift();
    static SpritePtr Check();
    static SpritePtr Star();
    static SpritePtr Shield();
    static SpritePtr Play();
    static SpritePtr Settings();
    static SpritePtr Sound();
    // The speaker struck out with a red cross.
    static SpritePtr SoundOff();
    static SpritePtr Vibration();
    // The phone struck through with a red slash.
    static SpritePtr VibrationOff();
    // An amber triangle with an exclamation mark: something went wrong that the player should know.
    static SpritePtr Warning();
};

}  // namespace Platform::UI

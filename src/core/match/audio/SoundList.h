#pragma once

#include <array>
#include <string_view>

#include "core/match/audio/AudioClipConfig.h"
#include "platform/engine/DataNode.h"

namespace Swishfall::AudioSystem {

// The game's eleven sounds. The data file holds a synth recipe per field, named after the field; the clips
// are rendered when the list is loaded.
class SoundList {
public:
    static constexpr std::size_t COUNT = 11;
    // In field order; the data file uses these names.
    static constexpr std::array<std::string_view, COUNT> FIELD_NAMES = {
        "PlayerBallInBasket", "BotBallInBasket", "BallRebounce", "UIClick", "Victory",    "Lose",
        "PlayerBallThrow",    "Coins",           "Popup",        "UnitHit", "OfferPopup",
    };

    // Reads the recipes (sound_list.json) and renders them. Every field needs a clip of its name, and a clip
    // of any other name is refused as well (most likely a misspelt field). Problems throw a
    // Platform::DataError naming the file and the field.
    static SoundList Read(const Platform::DataNode& soundList);

    const AudioClipConfig& PlayerBallInBasket() const { return _clips[0]; }
    const AudioClipConfig& BotBallInBasket() const { return _clips[1]; }
    const AudioClipConfig& BallRebounce() const { return _clips[2]; }
    const AudioClipConfig& UIClick() const { return _clips[3]; }
    const AudioClipConfig& Victory() const { return _clips[4]; }
    const AudioClipConfig& Lose() const { return _clips[5]; }
    const AudioClipConfig& PlayerBallThrow() const { return _clips[6]; }
    const AudioClipConfig& Coins() const { return _clips[7]; }
    const AudioClipConfig& Popup() const { return _clips[8]; }
    const AudioClipConfig& UnitHit() const { return _clips[9]; }
    const AudioClipConfig& OfferPopup() const { return _clips[10]; }

    // By field name; nullptr for a name that is not a field.
    const AudioClipConfig* Find(std::string_view fieldName) const;

private:
    SoundList() = default;

    std::array<AudioClipConfig, COUNT> _clips;
};

}  // namespace Swishfall::AudioSystem

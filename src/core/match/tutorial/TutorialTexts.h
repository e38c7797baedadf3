#pragma once

#include "meta/text/StringTable.h"

namespace Swishfall::Core::Tutorial {

// The hints, as their Chinese originals; the hint panel shows them translated.
struct TutorialTexts {
    static constexpr const char* DRAG_TO_AIM = Meta::Text::TrKey("拖动瞄准");
    static constexpr const char* TAP_TO_TELEPORT = Meta::Text::TrKey("点击传送");
    static constexpr const char* RELEASE_TO_SHOOT = Meta::Text::TrKey("松开射门");
    static constexpr const char* LAST_BALL = Meta::Text::TrKey("投出最后一球");
};

}  // namespace Swishfall::Core::Tutorial

#pragma once

#include "platform/render/Color.h"
#include "platform/ui/Sprite.h"

namespace Swishfall::UI::Views {

// The shop's painted surfaces: slot cards and button pills with a soft top-to-bottom gradient, drawn at the
// size they are shown so corners stay round at every scale. Each colour pair is painted once and shared.
class ShopSprites {
public:
    // `radius` is a fraction of the shorter side.
    static Platform::UI::SpritePtr Rounded(Platform::Color top, Platform::Color bottom, float radius,
                                           Platform::Color outline = Platform::Color::Clear());
    static Platform::UI::SpritePtr OwnedCard();
    static Platform::UI::SpritePtr LockedCard();
    static Platform::UI::SpritePtr CoinsPill();
    static Platform::UI::SpritePtr UnaffordablePill();
};

}  // namespace Swishfall::UI::Views

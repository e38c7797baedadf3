/*
 * Makes gradient sprites with rounded corners and keeps them in a cache, so equal colours and
 * radius give the same shared sprite. The named cards and pills are fixed sets of arguments to the
 * one general method.
 */
#include "ui/screens/skins/ShopSprites.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/render/Painter.h"

namespace Swishfall::UI::Views {

namespace {

using Platform::Color;

// A tuple gives the colour the ordering that a map key needs.
std::tuple<float, float, float, float> Key(Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

Platform::UI::SpritePtr ShopSprites::Rounded(Color top, Color bottom, float radius, Color outline) {
    using SpriteKey =
        std::tuple<std::tuple<float, float, float, float>, std::tuple<float, float, float, float>, float,
                   std::tuple<float, float, float, float>>;
    // Lives until the program ends and never drops an entry, so it suits a small fixed set of
    // looks, not colours that change from frame to frame.
    static std::map<SpriteKey, Platform::UI::SpritePtr> made;
    const SpriteKey key{Key(top), Key(bottom), radius, Key(outline)};
    if (auto found = made.find(key); found != made.end()) {
        return found->second;
    }
    Platform::UI::SpritePtr sprite = Platform::UI::MakeVectorSprite(
        "shop_rounded", {100.0F, 100.0F},
        [top, bottom, radius, outline](Platform::Painter& painter, const Platform::RectF& box) {
            const Platform::Vector2 centre{0.5F * (box.X0 + box.X1), 0.5F * (box.Y0 + box.Y1)};
            const Platform::Vector2 half{0.5F * box.Width(), 0.5F * box.Height()};
            Platform::ShapeStyle style;
            style.Fill = Platform::Paint::Vertical(top, box.Y0, bottom, box.Y1);
            style.Outline = outline;
            // A fully transparent outline gets no width. Otherwise it is 3% of half the shorter
            // side but at least 2: a half side of 50 gives 1.5, raised to 2, and one of 100 gives
            // 3.
            style.OutlineWidth = outline.a > 0.0F ? std::max(2.0F, 0.03F * std::min(half.x, half.y)) : 0.0F;
            // `half` holds half sizes, hence the factor 2: on a 100 by 100 box, 0.12 gives a
            // corner radius of 12.
            painter.FillRoundedRect(centre, half, radius * 2.0F * std::min(half.x, half.y), 0.0F, style);
        });
    made.emplace(key, sprite);
    return sprite;
}

Platform::UI::SpritePtr ShopSprites::OwnedCard() {
    return Rounded(Color::FromBytes(0xFF, 0xFF, 0xFF), Color::FromBytes(0xE3, 0xF2, 0xFD), 0.12F,
                   Color::FromBytes(0xBD, 0xD7, 0xEE));
}

Platform::UI::SpritePtr ShopSprites::LockedCard() {
    return Rounded(Color::FromBytes(0xCF, 0xD6, 0xDE), Color::FromBytes(0xA9, 0xB3, 0xBE), 0.12F,
                   Color::FromBytes(0x8A, 0x95, 0xA1));
}

// A radius of 0.5 is half the shorter side, which makes the ends full semicircles.
Platform::UI::SpritePtr ShopSprites::CoinsPill() {
    return Rounded(Color::FromBytes(0xFF, 0xDF, 0x8A), Color::FromBytes(0xF4, 0xB9, 0x30), 0.5F);
}

Platform::UI::SpritePtr ShopSprites::UnaffordablePill() {
    return Rounded(Color::FromBytes(0xC4, 0xCA, 0xD0), Color::FromBytes(0x96, 0x9E, 0xA7), 0.5F);
}

}  // namespace Swishfall::UI::Views

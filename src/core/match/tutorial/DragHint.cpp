/*
 * Animates a hand and a touch ring to show a drag or a tap. ShowDrag and ShowTap choose the
 * gesture and pose it at once; Update then advances the clock and poses again each frame until
 * Hide. Pose derives the whole picture from the gesture, the direction and the elapsed seconds, so
 * no other animation state is kept.
 */
#include "core/match/tutorial/DragHint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Painter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Swishfall::Core::Tutorial {

namespace {

// Eases from 0 to 1 with a flat start and end: 0.25 gives 0.0625 * 2.5, about 0.16. The clamp lets
// Pose pass values before or after a phase and get 0 or 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    return t * t * (3.0F - 2.0F * t);
}

}  // namespace

DragHint::DragHint(Platform::UI::RectTransform& hand, Platform::UI::Image& handImage,
                   Platform::UI::RectTransform& ring, Platform::UI::Image& ringImage,
                   Platform::Vector2 origin)
    : _hand(hand), _handImage(handImage), _ring(ring), _ringImage(ringImage), _origin(origin) {}

void DragHint::ShowDrag(Platform::Vector2 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A direction without length falls back to straight along +y.
    const Platform::Vector2 unit = length > 1e-5F
                                       ? Platform::Vector2{direction.x / length, direction.y / length}
                                       : Platform::Vector2{0.0F, 1.0F};
    // Repeating the same gesture keeps the clock, so a caller can update the direction without
    // restarting the cycle.
    if (_gesture != Gesture::Drag) {
        _seconds = 0.0F;
    }
    _gesture = Gesture::Drag;
    _direction = unit;
    Owner().SetActive(true);
    Pose(_seconds);
}

void DragHint::ShowTap() {
    if (_gesture != Gesture::Tap) {
        _seconds = 0.0F;
    }
    _gesture = Gesture::Tap;
    Owner().SetActive(true);
    Pose(_seconds);
}

// Setting None also makes the next ShowDrag or ShowTap start its cycle from 0.
void DragHint::Hide() {
    _gesture = Gesture::None;
    Owner().SetActive(false);
}

void DragHint::Update() {
    if (_gesture == Gesture::None) {
        return;
    }
    _seconds += Platform::Time::UnscaledDeltaTime();
    Pose(_seconds);
}

// Drag: press (0-15 %), slide out along the direction (15-70 %), hold, then lift and fade (85-100 %).
// Tap: press and release twice a cycle, the ring flashing with each press.
void DragHint::Pose(float seconds) {
    float along = 0.0F;
    float pressed = 0.0F;
    float alpha = 1.0F;
    if (_gesture == Gesture::Drag) {
        // t is the fraction of the cycle. At 2.7 seconds the remainder is 0.9, so t is 0.5: fully
        // pressed, opaque, and about 210 of the 300 pixels along.
        const float t = std::fmod(seconds, DRAG_SECONDS) / DRAG_SECONDS;
        pressed = Smooth(t / 0.15F) * (1.0F - Smooth((t - 0.8F) / 0.1F));
        along = Smooth((t - 0.15F) / 0.55F) * DRAG_LENGTH;
        alpha = 1.0F - Smooth((t - 0.85F) / 0.15F);
    } else {
        const float t = std::fmod(seconds, TAP_SECONDS) / TAP_SECONDS;
        // The negative half of the sine counts as not pressed: t = 0.25 gives 1, t = 0.75 gives 0.
        pressed = std::max(0.0F, std::sin(t * 2.0F * 3.14159265F));
    }
    const Platform::Vector2 at{_origin.x + _direction.x * along, _origin.y + _direction.y * along};
    // The fingertip, at the top of the hand's box, is what touches.
    const float handHeight = _hand.SizeDelta.y;
    // Offsets the hand so that its fingertip meets the touch point. For a height of 100 that is 18
    // in x and -50 in y when pressed, -44 when lifted.
    _hand.AnchoredPosition = {at.x + 0.18F * handHeight, at.y - 0.5F * handHeight + 6.0F * (1.0F - pressed)};
    _hand.VisualScale = 1.0F - 0.08F * pressed;
    _handImage.SetAlpha(alpha);
    // In a drag the ring stays where the press began while the hand slides away.
    _ring.AnchoredPosition = _gesture == Gesture::Drag ? _origin : at;
    _ring.VisualScale = 0.6F + 0.5F * pressed;
    // The product hides the ring whenever the finger is up and fades it together with the hand.
    const float ring = alpha * pressed;
    _ringImage.SetAlpha(0.3F * ring);
    _ringImage.OutlineColor = _ringImage.OutlineColor.WithAlpha(ring);
}

Platform::UI::SpritePtr DragHint::HandSprite() {
    return Platform::UI::MakeVectorSprite(
        "tutorial_hand", {200.0F, 260.0F}, [](Platform::Painter& painter, const Platform::RectF& box) {
            // Drawn in a 200 x 260 design box, y down, scaled into `box`.
            const float sx = box.Width() / 200.0F;
            const float sy = box.Height() / 260.0F;
            // Maps design coordinates into the box: at half scale, (82, 26) lands 41 and 13 from
            // its corner.
            const auto p = [&](float x, float y) {
                return Platform::Vector2{box.X0 + x * sx, box.Y0 + y * sy};
            };
            // Radii and outlines take the smaller scale, so they stay even when the box has other
            // proportions.
            const float s = std::min(sx, sy);
            Platform::ShapeStyle skin;
            skin.Fill = Platform::Paint::Solid(Platform::Color::FromBytes(0xFF, 0xE0, 0xC2));
            skin.Outline = Platform::Color::FromBytes(0x1D, 0x35, 0x57);
            skin.OutlineWidth = 7.0F * s;
            // Copied once the outline is set, so both styles share it and differ only in fill.
            Platform::ShapeStyle fold = skin;
            fold.Fill = Platform::Paint::Solid(Platform::Color::FromBytes(0xF5, 0xC9, 0xA6));
            // Folded fingers and thumb behind the palm, then the palm and the pointing finger over them.
            painter.FillCapsule(p(112, 128), p(112, 150), 20.0F * s, fold);
            painter.FillCapsule(p(146, 136), p(146, 158), 19.0F * s, fold);
            painter.FillCapsule(p(176, 148), p(176, 168), 17.0F * s, fold);
            painter.FillCapsule(p(40, 150), p(58, 186), 18.0F * s, fold);
            painter.FillRoundedRect(p(118, 196), {66.0F * sx, 58.0F * sy}, 34.0F * s, 0.0F, skin);
            painter.FillCapsule(p(82, 26), p(82, 150), 22.0F * s, skin);
            // The sleeve.
            Platform::ShapeStyle sleeve = skin;
            sleeve.Fill = Platform::Paint::Solid(Platform::Color::FromBytes(0x3A, 0x86, 0xFF));
            painter.FillRoundedRect(p(124, 248), {58.0F * sx, 14.0F * sy}, 8.0F * s, 0.0F, sleeve);
        });
}

}  // namespace Swishfall::Core::Tutorial

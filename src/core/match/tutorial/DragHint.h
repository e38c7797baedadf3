#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Sprite.h"

namespace Platform::UI {
class Image;
class RectTransform;
}  // namespace Platform::UI

namespace Swishfall::Core::Tutorial {

// A hand on the screen that shows the gesture wanted next, over and over: a press that drags along a
// direction and lets go, or a tap. It runs on unscaled time, so slow motion does not slow the lesson.
class DragHint final : public Platform::Component {
public:
    static constexpr float DRAG_SECONDS = 1.8F;
    static constexpr float TAP_SECONDS = 1.0F;
    // Reference-canvas pixels: about the drag that gives the tension a guided throw needs.
    static constexpr float DRAG_LENGTH = 300.0F;

    // The hand and the touch ring are widgets of this object's canvas; `origin` is where the gesture starts,
    // as an anchored position of both.
    DragHint(Platform::UI::RectTransform& hand, Platform::UI::Image& handImage,
             Platform::UI::RectTransform& ring, Platform::UI::Image& ringImage, Platform::Vector2 origin);

    void ShowDrag(Platform::Vector2 direction);
    void ShowTap();
    void Hide();

    enum class Gesture { None, Drag, Tap };
    Gesture Shown() const { return _gesture; }
    Platform::Vector2 Direction() const { return _direction; }

    // A pointing hand, fingertip at the top centre of its box.
    static Platform::UI::SpritePtr HandSprite();

protected:
    void Update() override;

private:
    void Pose(float seconds);

    Platform::UI::RectTransform& _hand;
    Platform::UI::Image& _handImage;
    Platform::UI::RectTransform& _ring;
    Platform::UI::Image& _ringImage;
    Platform::Vector2 _origin;
    Platform::Vector2 _direction{0.0F, 1.0F};
    Gesture _gesture = Gesture::None;
    float _seconds = 0.0F;
};

}  // namespace Swishfall::Core::Tutorial

#pragma once

#include <functional>

#include "meta/gui/IScreenFader.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Image;
}

namespace Swishfall::Services {

// The full-screen cover between scenes. It starts covered (the first state to show a scene uncovers it).
// The state changes when a fade is asked for, not when it ends: a second request the same way is ignored,
// and one the other way cuts the running fade short (its callback never runs) and fades from the current
// opacity over a full duration. Fades run in real time in the late phase, so slow motion does not slow them.
class ScreenFader final : public Platform::Component, public IScreenFader {
public:
    static constexpr float DEFAULT_DURATION = 0.3F;

    ScreenFader(Platform::UI::Image& image, float duration);

    // A persistent top canvas with the cover image and the fader on it; the fader is its component.
    static ScreenFader& Create(float duration = DEFAULT_DURATION, int sortingOrder = 800);

    void FadeIn(std::function<void()> onComplete = {}) override;
    void FadeOut(std::function<void()> onComplete = {}) override;

    bool IsFaded() const { return _isFaded; }
    float Duration() const { return _duration; }
    float Alpha() const;
    Platform::UI::Image& CoverImage() const { return *_image; }

private:
    void Fade(float alpha, std::function<void()> onComplete);
    void SetAlpha(float alpha);

    float _duration;
    Platform::UI::Image* _image;
    Platform::Tweening::TweenHandle _tween;
    bool _isFaded;
};

}  // namespace Swishfall::Services

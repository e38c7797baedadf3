/*
 * Fades a full-display cover image in and out by tweening its alpha. FadeIn and FadeOut check and
 * flip the shared `_isFaded` flag, and both run through Fade, which keeps a single tween alive at
 * a time. The cover object is active while it shows and is switched off once a fade-out ends.
 */
#include "meta/gui/ScreenFader.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"

namespace Swishfall::Services {

using Platform::Tweening::Ease;
using Platform::Tweening::Tweens;
using Platform::Tweening::UpdatePhase;

// Starts fully covered, so the first request that has an effect is FadeOut. A negative duration
// counts as zero.
ScreenFader::ScreenFader(Platform::UI::Image& image, float duration)
    : _duration(std::max(0.0F, duration)), _image(&image), _isFaded(true) {
    _image->Owner().SetActive(true);
    SetAlpha(1.0F);
}

ScreenFader& ScreenFader::Create(float duration, int sortingOrder) {
    Platform::GameObject& root = Platform::UI::UIBuilder::CreateCanvas("ScreenFader", sortingOrder);
    // Keeps the cover alive across scene changes.
    Platform::GameObject::DontDestroyOnLoad(root);
    Platform::UI::Image& cover =
        Platform::UI::UIBuilder::CreateImage(root.GetTransform(), "Cover", Platform::UI::Layout::Fill(),
                                             Platform::Color::FromBytes(0x0B, 0x10, 0x20));
    return root.AddComponent<ScreenFader>(cover, duration);
}

float ScreenFader::Alpha() const {
    return _image->Alpha();
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (_isFaded) {
        return;
    }
    // A finished FadeOut leaves the cover inactive, so it has to be switched on again before it
    // can show.
    _image->Owner().SetActive(true);
    Fade(
        1.0F, onComplete ? std::move(onComplete) : [] {});
    // Flipped when the fade starts, not when it ends, so a repeated request in mid-fade is ignored
    // while the opposite one gets through.
    _isFaded = true;
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    if (!_isFaded) {
        return;
    }
    Platform::UI::Image* image = _image;
    Fade(0.0F, [image, onComplete = std::move(onComplete)] {
        // Runs before the caller's callback, which therefore finds the cover already switched off.
        image->Owner().SetActive(false);
        if (onComplete) {
            onComplete();
        }
    });
    _isFaded = false;
}

// The old tween goes first, so two never write the alpha at once. The new one starts from the
// current alpha: reversing a fade-out at 0.4 runs from 0.4 to 1, over the full `_duration`.
void ScreenFader::Fade(float alpha, std::function<void()> onComplete) {
    _tween.Kill(false);
    _tween = Tweens::To([this] { return Alpha(); }, [this](const float& a) { SetAlpha(a); }, alpha, _duration)
                 .SetEase(Ease::Linear)
                 .SetUpdate(UpdatePhase::Late, true)
                 .SetLink(Owner())
                 .OnComplete(std::move(onComplete))
                 .Handle();
}

void ScreenFader::SetAlpha(float alpha) {
    _image->SetAlpha(std::clamp(alpha, 0.0F, 1.0F));
}

}  // namespace Swishfall::Services

/*
 * Animates a scale punch: Play jumps to the enlarged scale, Update eases it back, and Finish lands
 * it on exactly 1.
 */
#include "ui/controls/ScalePop.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"

namespace Swishfall::UI::Controls {

ScalePop& ScalePop::Attach(Platform::GameObject& object) {
    if (auto* existing = object.GetComponent<ScalePop>()) {
        return *existing;
    }
    return object.AddComponent<ScalePop>();
}

void ScalePop::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    _playing = true;
    _elapsed = 0.0F;
    SetScale(FROM_SCALE);
}

void ScalePop::Finish() {
    // Without a pop under way the scale is left alone, so disabling an idle object does not
    // overwrite it.
    if (_playing) {
        _playing = false;
        SetScale(1.0F);
    }
}

void ScalePop::Update() {
    if (!_playing) {
        return;
    }
    _elapsed += Platform::Time::UnscaledDeltaTime();
    if (_elapsed >= POP_SECONDS) {
        Finish();
        return;
    }
    // OutBack rises past 1 before it ends, which takes the scale briefly below 1: an eased value
    // of 1.1 gives 1.5 - 0.5 * 1.1 = 0.95.
    const float eased =
        Platform::Tweening::Evaluate(Platform::Tweening::Ease::OutBack, _elapsed / POP_SECONDS);
    SetScale(FROM_SCALE + (1.0F - FROM_SCALE) * eased);
}

void ScalePop::SetScale(float scale) {
    GetTransform().SetLocalScale({scale, scale, 1.0F});
}

}  // namespace Swishfall::UI::Controls

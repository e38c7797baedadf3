#pragma once

namespace Platform::Tweening {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// Progress 0..1 to eased progress; 0 and 1 map to themselves, the Back and Elastic curves overshoot between.
float Evaluate(Ease ease, float t);

}  // namespace Platform::Tweening

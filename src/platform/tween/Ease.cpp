/*
 * Maps linear progress to eased progress with one closed formula per curve. Evaluate settles both
 * ends first, so the formulas only have to hold strictly between 0 and 1.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/engine/Vector.h"

namespace Platform::Tweening {

namespace {
// Sets the depth of the overshoot: InBack stays below 0 until t reaches BACK / (BACK + 1), about
// 0.63.
constexpr float BACK = 1.70158F;

// Four parabolas of equal steepness, split at about 0.36, 0.73 and 0.91. Each later branch moves t
// to the middle of its arc and adds the arc's lowest value: t = 0.5 becomes about -0.045 and gives
// 0.766.
float OutBounce(float t) {
    constexpr float N = 7.5625F;
    constexpr float D = 2.75F;
    if (t < 1.0F / D) {
        return N * t * t;
    }
    if (t < 2.0F / D) {
        t -= 1.5F / D;
        return N * t * t + 0.75F;
    }
    if (t < 2.5F / D) {
        t -= 2.25F / D;
        return N * t * t + 0.9375F;
    }
    t -= 2.625F / D;
    return N * t * t + 0.984375F;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0.0F) {
        return 0.0F;
    }
    // Needed for an exact end: the OutElastic formula alone would give about 1.0005 at t = 1.
    if (t >= 1.0F) {
        return 1.0F;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0F - std::cos(t * Mathf::PI * 0.5F);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI * 0.5F);
        case Ease::InOutSine:
            return -0.5F * (std::cos(Mathf::PI * t) - 1.0F);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0F - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5F ? 2.0F * t * t : -1.0F + (4.0F - 2.0F * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0F;
            return u * u * u + 1.0F;
        }
        case Ease::InOutCubic:
            return t < 0.5F ? 4.0F * t * t * t : 1.0F + 4.0F * (t - 1.0F) * (t - 1.0F) * (t - 1.0F);
        case Ease::InBack:
            return t * t * ((BACK + 1.0F) * t - BACK);
        case Ease::OutBack: {
            const float u = t - 1.0F;
            return u * u * ((BACK + 1.0F) * u + BACK) + 1.0F;
        }
        case Ease::InOutBack: {
            // A larger overshoot than BACK, because each half is scaled down by 0.5. At u = 1 both
            // halves give 0.5, so the curve has no jump.
            constexpr float S = BACK * 1.525F;
            const float u = t * 2.0F;
            if (u < 1.0F) {
                return 0.5F * (u * u * ((S + 1.0F) * u - S));
            }
            const float v = u - 2.0F;
            return 0.5F * (v * v * ((S + 1.0F) * v + S) + 2.0F);
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic: {
            constexpr float P = 0.3F;
            // The swing around 1 shrinks by half for every 0.1 of t and repeats every P; it first
            // crosses 1 at t = P / 4.
            return std::pow(2.0F, -10.0F * t) * std::sin((t - P / 4.0F) * (2.0F * Mathf::PI) / P) + 1.0F;
        }
    }
    return t;
}

}  // namespace Platform::Tweening

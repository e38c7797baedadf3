/*
 * Inverts 2D affine maps and reads scale and angle back out of them.
 */
#include "platform/ui/UIGeometry.h"

#include <cmath>

namespace Platform::UI {

bool Affine2::Invert(Affine2& out) const {
    const float det = A * D - B * C;
    // On failure out stays untouched, so test the result before using it.
    if (std::fabs(det) < 1e-12F) {
        return false;
    }
    const float inv = 1.0F / det;
    // out must not be this object: A is still read after out.A is written.
    out.A = D * inv;
    out.B = -B * inv;
    out.C = -C * inv;
    out.D = A * inv;
    out.Tx = -(out.A * Tx + out.C * Ty);
    out.Ty = -(out.B * Tx + out.D * Ty);
    return true;
}

Affine2 Affine2::Rotate(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

Vector2 Affine2::AxisScale() const {
    return {std::sqrt(A * A + B * B), std::sqrt(C * C + D * D)};
}

float Affine2::Angle() const {
    return std::atan2(B, A);
}

bool Affine2::IsAxisAligned() const {
    return std::fabs(B) < 1e-5F && std::fabs(C) < 1e-5F;
}

}  // namespace Platform::UI

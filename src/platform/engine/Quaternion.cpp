/*
 * Builds, blends and takes apart rotations held as four floats. Angles enter and leave in degrees,
 * while the trigonometry works in radians. Thresholds divert nearly degenerate input before a
 * division or an inverse function becomes unreliable. Euler and EulerAngles must keep the same
 * axis order, or angles would not survive a round trip.
 */
#include "platform/engine/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = degrees * Mathf::DEG2RAD * 0.5F;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const Quaternion qx = AngleAxis(xDeg, Vector3::Right());
    const Quaternion qy = AngleAxis(yDeg, Vector3::Up());
    const Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
    return (qy * qx * qz).Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0F - 1e-6F) {
        return Identity();
    }
    // For opposite vectors the cross product vanishes and gives no axis, so any perpendicular to a
    // serves. Up takes over when a lies along Right.
    if (d <= -1.0F + 1e-6F) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6F) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0F, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // With half angle h, the cross product's length is 2 sin h cos h and 1 + d is 2 cos² h, so
    // normalizing leaves sin h and cos h. Perpendicular inputs give 1 and 1, hence 0.707 each: a
    // 90 degree turn.
    return Quaternion{c.x, c.y, c.z, 1.0F + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosTheta = Dot(a, b);
    // b and -b are the same rotation; flipping the sign takes the shorter way round.
    if (cosTheta < 0.0F) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Here sin(theta) nears zero, so a renormalized straight blend replaces the divisions below.
    if (cosTheta > 0.9995F) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sa = std::sin((1.0F - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q equal, and the cap keeps rounding from leaving the domain
    // of acos.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0F);
    return d > 1.0F - 1e-6F ? 0.0F : std::acos(d) * 2.0F * Mathf::RAD2DEG;
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0F);
    if (r < 0.0F) {
        r += 360.0F;
    }
    // A tiny negative remainder plus 360 can round to exactly 360.
    return r >= 360.0F ? 0.0F : r;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of q = y * x * z.
    const float sinX = 2.0F * (w * x - y * z);
    float ex = 0.0F;
    float ey = 0.0F;
    float ez = 0.0F;
    // Near x = ±90 degrees, y and z turn about the same line, so z is fixed at 0 and y takes the
    // whole turn. The limit snaps x beyond about 89.2 degrees to 90.
    if (std::fabs(sinX) >= 0.9999F) {
        ex = std::copysign(Mathf::PI / 2.0F, sinX);
        ey = std::atan2(-2.0F * (x * z - w * y), 1.0F - 2.0F * (y * y + z * z));
        ez = 0.0F;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0F * (x * z + w * y), 1.0F - 2.0F * (x * x + y * y));
        ez = std::atan2(2.0F * (x * y + w * z), 1.0F - 2.0F * (x * x + z * z));
    }
    return {Wrap360(ex * Mathf::RAD2DEG), Wrap360(ey * Mathf::RAD2DEG), Wrap360(ez * Mathf::RAD2DEG)};
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9F) {
        return Identity();
    }
    return {x / m, y / m, z / m, w / m};
}

}  // namespace Platform

/*
 * Small value types for 2D and 3D vectors, plus scalar helpers in Mathf. Operators return new
 * values, and the compound assignments are built on them, so each formula is written once. Lengths
 * and distances go through Magnitude(), while the squared form avoids the square root.
 * Interpolation differs by place: the vector Lerp functions extrapolate when t is outside 0..1,
 * whereas Mathf::Lerp clamps t.
 */
#pragma once

#include <cmath>

namespace Platform {

struct Vector2 {
    float x = 0.0F;
    float y = 0.0F;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0F, 0.0F}; }
    static constexpr Vector2 One() { return {1.0F, 1.0F}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked; Normalized() tests the length before it divides.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares components exactly, without a tolerance, so results that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths: test it against the squared limit, such as 25 for a distance
    // of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float m = Magnitude();
        // A vector too short to have a reliable direction becomes zero, which also avoids dividing
        // by zero. Callers must be ready for a result that is not of unit length.
        return m > 1e-5F ? *this / m : Zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    constexpr Vector3() = default;
    // With z left out, a flat position such as {3, 4} lands on the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0F) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 does not turn into a Vector3 unnoticed; z stays 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    static constexpr Vector3 Zero() { return {0.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 One() { return {1.0F, 1.0F, 1.0F}; }
    static constexpr Vector3 Up() { return {0.0F, 1.0F, 0.0F}; }
    static constexpr Vector3 Down() { return {0.0F, -1.0F, 0.0F}; }
    static constexpr Vector3 Right() { return {1.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 Left() { return {-1.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 Forward() { return {0.0F, 0.0F, 1.0F}; }

    constexpr Vector2 XY() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5F ? *this / m : Zero();
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: Cross(Right(), Up()) is Forward(), and swapping them
    // gives its negative.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies per component, unlike Dot(), which sums the products into one number.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846F;
inline constexpr float DEG2RAD = PI / 180.0F;
inline constexpr float RAD2DEG = 180.0F / PI;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0F, 1.0F);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. The range may run downwards: from 10 to 0,
    // the value 2.5 gives -7.5 / -10 = 0.75.
    return a == b ? 0.0F : Clamp01((v - a) / (b - a));
}
// Wraps into [-180, 180).
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference and leaves it within one turn, so a single correction
    // is enough. From 350 to 10 the difference is -340, which becomes 20; exactly 180 becomes
    // -180.
    float d = std::fmod(target - current, 360.0F);
    if (d >= 180.0F) {
        d -= 360.0F;
    } else if (d < -180.0F) {
        d += 360.0F;
    }
    return d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshooting and swinging around it: from 0 to 10 in
    // steps of 3 the values are 3, 6, 9, 10. Expects maxDelta not to be negative.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace Platform

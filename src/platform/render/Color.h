#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

// Linear 0..1 channels.
struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0F) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA" (either case); anything else is nullopt.
    static std::optional<Color> FromHex(std::string_view hex);
    // The bytes FromHex reads, red to alpha; alpha is 255 when the text has none.
    static std::optional<std::array<std::uint8_t, 4>> BytesFromHex(std::string_view hex);
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {static_cast<float>(r) / 255.0F, static_cast<float>(g) / 255.0F,
                static_cast<float>(b) / 255.0F, static_cast<float>(a) / 255.0F};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Platform

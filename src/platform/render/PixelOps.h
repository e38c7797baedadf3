/*
 * Integer arithmetic on 32-bit premultiplied pixels, with alpha in the top byte followed by red,
 * green and blue. Coverage and colour factors are first turned into the range 0 to 256, so that a
 * shift by 8 replaces a division and 256 means unchanged. Scale is the base on which Over,
 * FillSpan and the alpha-only path of Modulate are built.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/render/Bitmap.h"

namespace Platform::PixelOps {

// `factor` 0..256, 256 keeping the pixel as it is.
inline Pixel Scale(Pixel p, std::uint32_t factor) {
    // Two channels are multiplied at once: 255 * 256 = 65280 still fits in 16 bits, so neither
    // spills into its neighbour.
    const std::uint32_t rb = (((p & 0x00FF00FFU) * factor) >> 8) & 0x00FF00FFU;
    const std::uint32_t ag = (((p >> 8) & 0x00FF00FFU) * factor) & 0xFF00FF00U;
    return rb | ag;
}

// Premultiplied source over destination.
inline Pixel Over(Pixel dst, Pixel src) {
    const std::uint32_t a = src >> 24;
    if (a == 255) {
        return src;
    }
    // A plain addition cannot overflow while src is premultiplied: with a = 128, a full channel
    // below scales to 127, and 128 + 127 = 255.
    return src + Scale(dst, 256 - a);
}

// 0..255 coverage to a Scale factor.
inline std::uint32_t Factor(std::uint32_t coverage) {
    // Adds one from 128 upwards, so 255 becomes 256 while 0 stays 0.
    return coverage + (coverage >> 7);
}

inline std::uint32_t FactorOf(float coverage) {
    if (coverage <= 0.0F) {
        return 0;
    }
    if (coverage >= 1.0F) {
        return 256;
    }
    return static_cast<std::uint32_t>(coverage * 256.0F + 0.5F);
}

// Multiplies each channel by its factor (0..256).
struct Modulation {
    std::uint32_t R = 256;
    std::uint32_t G = 256;
    std::uint32_t B = 256;
    std::uint32_t A = 256;

    bool IsIdentity() const { return R == 256 && G == 256 && B == 256 && A == 256; }
    bool IsAlphaOnly() const { return R == 256 && G == 256 && B == 256; }
};

inline Modulation ModulationOf(float r, float g, float b, float a) {
    // Colour factors include alpha because the pixels are premultiplied; white at half alpha gives
    // 128 for all four.
    return {FactorOf(r * a), FactorOf(g * a), FactorOf(b * a), FactorOf(a)};
}

inline Pixel Modulate(Pixel p, const Modulation& m) {
    if (m.IsAlphaOnly()) {
        return m.A == 256 ? p : Scale(p, m.A);
    }
    const std::uint32_t a = (((p >> 24) & 0xFFU) * m.A) >> 8;
    const std::uint32_t r = (((p >> 16) & 0xFFU) * m.R) >> 8;
    const std::uint32_t g = (((p >> 8) & 0xFFU) * m.G) >> 8;
    const std::uint32_t b = ((p & 0xFFU) * m.B) >> 8;
    // Capping colour at alpha keeps the result premultiplied, which the addition in Over relies
    // on.
    return (a << 24) | (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
}

inline void FillSpan(Pixel* row, int x0, int x1, Pixel src) {
    // The span is half-open and x0 and x1 are not checked, so the caller must clip them to the
    // row.
    if ((src >> 24) == 255) {
        for (int x = x0; x < x1; ++x) {
            row[x] = src;
        }
    } else if ((src >> 24) != 0) {
        const std::uint32_t keep = 256 - (src >> 24);
        for (int x = x0; x < x1; ++x) {
            row[x] = src + Scale(row[x], keep);
        }
    }
}

}  // namespace Platform::PixelOps

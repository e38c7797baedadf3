#pragma once

#include <cstdint>

namespace DevUtilities::Extensions {

inline constexpr int LAYER_COUNT = 32;

// Whether bit `layer` of `mask` is set. A layer outside 0..31 is in no mask (shifting by it would be
// undefined, and wrapping it modulo 32 would alias another layer).
constexpr bool Contains(std::int32_t mask, int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        return false;
    }
    return (static_cast<std::uint32_t>(mask) & (std::uint32_t{1} << layer)) != 0;
}

}  // namespace DevUtilities::Extensions

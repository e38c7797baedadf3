#pragma once

#include <cmath>
#include <concepts>
#include <type_traits>

namespace DevUtilities::Reactivity {

// The equality that decides whether a write is a change. Floating point differs from `==` in one way: two
// NaNs are equal, otherwise a NaN property would notify on every write of the same NaN. 0 and -0 are equal
// under `==` already. Everything else uses the type's own `==` (pointers compare identity).
template <typename T>
requires std::equality_comparable<T>
constexpr bool ValueEquals(const T& left, const T& right) {
    if constexpr (std::is_floating_point_v<T>) {
        return left == right || (std::isnan(left) && std::isnan(right));
    } else {
        return left == right;
    }
}

}  // namespace DevUtilities::Reactivity

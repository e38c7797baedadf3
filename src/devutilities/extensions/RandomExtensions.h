#pragma once

#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>

#include "platform/engine/Random.h"

namespace DevUtilities::Extensions {

// A uniformly chosen element, its index drawn from the shared generator; none, without drawing, for an
// empty sequence.
template <std::ranges::forward_range Range>
auto Random(const Range& elements)
    -> std::optional<std::remove_cvref_t<std::ranges::range_reference_t<const Range>>> {
    const auto count = std::ranges::distance(elements);
    if (count <= 0) {
        return std::nullopt;
    }
    const int index = Platform::Random::Range(0, static_cast<int>(count));
    return *std::ranges::next(std::ranges::begin(elements), index);
}

}  // namespace DevUtilities::Extensions

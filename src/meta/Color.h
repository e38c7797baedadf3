#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Swishfall::Meta {

// An opaque colour as the data files write it, "#RRGGBB".
struct Color {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    // Accepts exactly "#RRGGBB" (either case); anything else is nullopt.
    static std::optional<Color> FromHex(std::string_view text);
    std::string ToHex() const;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Swishfall::Meta

/*
 * Turns hash-prefixed hex text into channel bytes and from there into a float colour; the second
 * function accepts just what the first does.
 */
#include "platform/render/Color.h"

#include "platform/engine/HexDigit.h"

namespace Platform {

std::optional<std::array<std::uint8_t, 4>> Color::BytesFromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 4> bytes = {0, 0, 0, 255};
    // Seven characters run i from 0 to 2 and leave alpha at 255; nine reach i = 3 and overwrite
    // it.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int hi = HexDigit(hex[1 + i * 2]);
        const int lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return bytes;
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    const std::optional<std::array<std::uint8_t, 4>> bytes = BytesFromHex(hex);
    if (!bytes) {
        return std::nullopt;
    }
    return FromBytes((*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]);
}

}  // namespace Platform

#include "meta/Color.h"

#include <array>

#include "platform/render/Color.h"

namespace Swishfall::Meta {

std::optional<Color> Color::FromHex(std::string_view text) {
    // The data files write opaque colours only: an alpha part is refused, not dropped.
    if (text.size() != 7) {
        return std::nullopt;
    }
    const std::optional<std::array<std::uint8_t, 4>> bytes = Platform::Color::BytesFromHex(text);
    if (!bytes) {
        return std::nullopt;
    }
    return Color{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
}

std::string Color::ToHex() const {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const std::uint8_t part : {R, G, B}) {
        text += DIGITS[part >> 4];
        text += DIGITS[part & 0x0F];
    }
    return text;
}

}  // namespace Swishfall::Meta

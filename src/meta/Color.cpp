#include "meta/Color.h"

#include <array>

namespace Swishfall::Meta {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    std::array<std::uint8_t, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{parts[0], parts[1], parts[2]};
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

/*
 * Runs one table of colour strings through two FromHex parsers, one for data files and one for
 * drawing, and expects either the exact bytes or no value. Malformed text gives nullopt rather
 * than an exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "meta/Color.h"
#include "platform/render/Color.h"

namespace {

Platform::Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Platform::Color::FromBytes(r, g, b, a);
}
using Swishfall::Meta::Color;

// One parser reads both: the data files' strict opaque form, and drawing colours that may carry alpha.
TEST(ColorTest, HexTextReadsAlikeForDataFilesAndDrawingButOnlyDrawingTakesAlpha) {
    struct Case {
        std::string_view Text;
        std::optional<Color> Data;
        std::optional<Platform::Color> Draw;
    };
    // Each row that both parsers refuse breaks a single rule: the # is missing, there are five or
    // seven digits, or a G stands among the digits. The empty string is refused as well.
    const Case cases[] = {
        {"#FF6B35", Color{0xFF, 0x6B, 0x35}, FromBytes(0xFF, 0x6B, 0x35)},
        {"#ff6b35", Color{0xFF, 0x6B, 0x35}, FromBytes(0xFF, 0x6B, 0x35)},
        {"#000000", Color{0, 0, 0}, FromBytes(0, 0, 0)},
        {"#FF6B3580", std::nullopt, FromBytes(0xFF, 0x6B, 0x35, 0x80)},
        {"FF6B35", std::nullopt, std::nullopt},
        {"#FF6B3", std::nullopt, std::nullopt},
        {"#FF6B355", std::nullopt, std::nullopt},
        {"#FF6G35", std::nullopt, std::nullopt},
        {"#FF6B358G", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Color::FromHex(c.Text), c.Data);
        EXPECT_EQ(Platform::Color::FromHex(c.Text), c.Draw);
    }
    // Lower case is accepted on reading, but printing gives upper case.
    EXPECT_EQ(Color::FromHex("#ff6b35")->ToHex(), "#FF6B35");
}

}  // namespace

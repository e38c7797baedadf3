/*
 * Checks text from bytes to pixels: UTF-8 decoding and encoding, line breaking, and drawing into a
 * box. The layout tests derive their widths from the loaded font's own measurements, so they do
 * not depend on one particular font.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Painter.h"
#include "platform/render/TextRenderer.h"

using namespace Platform;

TEST(Utf8Test, DecodesAndRejectsMalformedBytes) {
    struct Case {
        std::string Bytes;
        std::u32string CodePoints;
    };
    // Malformed input yields one U+FFFD per rejected byte, not one per sequence: the two bytes of
    // a cut-short character give two, and the three bytes of a surrogate give three. Decoding then
    // resumes, so the b after a stray 0xFF survives.
    const Case cases[] = {
        {"abc", U"abc"},
        {"关卡 3", U"关卡 3"},
        {"\xF0\x9F\x8F\x80", U"\U0001F3C0"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE5\x85", U"\uFFFD\uFFFD"},            // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.Bytes), c.CodePoints) << c.Bytes;
    }
    EXPECT_EQ(EncodeUtf8(U"关卡 3\U0001F3C0"), "关卡 3\xF0\x9F\x8F\x80");
}

TEST(Utf8Test, BackspaceRemovesAWholeCodePoint) {
    // Each character takes three bytes, so removing a single byte would leave broken UTF-8. The
    // third call checks that an empty string stays empty.
    std::string text = "名字";
    PopBackUtf8(text);
    EXPECT_EQ(text, "名");
    PopBackUtf8(text);
    EXPECT_EQ(text, "");
    PopBackUtf8(text);
    EXPECT_EQ(text, "");
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a usable font the test is skipped, with the library's reason, instead of
        // failing.
        if (!FontLibrary::Shared().EnsureLoaded()) {
            GTEST_SKIP() << FontLibrary::Shared().LastError();
        }
    }
};

TEST_F(TextLayoutTest, LatinWrapsAtSpacesAndChineseBetweenCharacters) {
    const float word = FontLibrary::Shared().Measure(U"coins", 20);
    // 2.2 words leave room for two words and the space between them but not for a third. The space
    // at the break belongs to neither line.
    const TextBlock latin = TextRenderer::Layout("coins coins coins", 20, false, word * 2.2F);
    ASSERT_EQ(latin.Lines.size(), 2U);
    EXPECT_EQ(EncodeUtf8(latin.Lines[0].Text), "coins coins");
    EXPECT_EQ(EncodeUtf8(latin.Lines[1].Text), "coins");

    const float glyph = FontLibrary::Shared().Advance(U'金', 20);
    // Nine characters at four and a half a line would split 4, 4, 1 and leave the full stop alone.
    // The character before it moves down as well, giving 4, 3, 2.
    const TextBlock chinese = TextRenderer::Layout("完成任务获得金币。", 20, false, glyph * 4.5F);
    ASSERT_EQ(chinese.Lines.size(), 3U);
    EXPECT_EQ(EncodeUtf8(chinese.Lines[0].Text), "完成任务");
    // The full stop stays with the character before it instead of starting a line.
    EXPECT_EQ(EncodeUtf8(chinese.Lines[2].Text), "币。");

    const TextBlock newlines = TextRenderer::Layout("a\nb", 20, false, 0.0F);
    EXPECT_EQ(newlines.Lines.size(), 2U);
    EXPECT_FLOAT_EQ(newlines.Height, newlines.LineHeight * 2.0F);
}

TEST_F(TextLayoutTest, DrawnTextLandsInItsBox) {
    Bitmap bitmap(200, 60);
    Painter painter(bitmap);
    const TextBlock block = TextRenderer::Layout("关卡 12", 24, true, 0.0F);
    TextRenderer::Draw(painter, block, {0.0F, 0.0F, 100.0F, 60.0F}, TextAnchor::MiddleCenter,
                       {Color::White(), Color::Black(), 2});
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The top byte of a pixel is its alpha. The box ends at x = 100, so any covered pixel
            // from there on is text that escaped it.
            if ((bitmap.At(x, y) >> 24) > 0) {
                (x < 100 ? inside : outside) += 1;
            }
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

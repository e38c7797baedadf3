/*
 * Breaks UTF-8 text into measured lines and paints them into a box. Layout walks the characters
 * once, filling a line until the next character would pass maxWidth, and returns a TextBlock that
 * carries its size and boldness along with the lines. Draw takes that block, places it by its
 * anchor and paints it in up to three passes. Both use the shared FontLibrary, with kerning
 * included in the measured widths and in the pen's movement.
 */
#include "platform/render/TextRenderer.h"

#include <cmath>

#include "platform/render/FontLibrary.h"

namespace Platform {

namespace {

// Tells where a line may break without a space: on either side of such a character, unless
// NoBreakBefore forbids it.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Punctuation that must not begin a line.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view CLOSERS = U"，。！？、：；）》」』,.!?:;)%";
    return CLOSERS.find(c) != std::u32string_view::npos;
}

// A no-break space (U+00A0) is not listed, so it is neither trimmed nor a place to break.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// The share of the free width that goes to the left of a line: a 120 pixel line centred in a 200
// pixel box starts 40 pixels in.
float HorizontalFactor(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0F;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5F;
        default:
            return 1.0F;
    }
}

float VerticalFactor(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0.0F;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5F;
        default:
            return 1.0F;
    }
}

// Trailing spaces must not count towards the width, or centred and right-aligned lines would sit
// too far left.
void TrimEnd(TextLine& line, FontLibrary& fonts, int size, bool bold) {
    bool trimmed = false;
    while (!line.Text.empty() && IsSpace(line.Text.back())) {
        line.Text.pop_back();
        trimmed = true;
    }
    if (trimmed) {
        line.Width = fonts.Measure(line.Text, size, bold);
    }
}

}  // namespace

TextBlock TextRenderer::Layout(std::string_view utf8, int pixelSize, bool bold, float maxWidth,
                               float lineSpacing) {
    FontLibrary& fonts = FontLibrary::Shared();
    TextBlock block;
    block.PixelSize = pixelSize;
    block.Bold = bold;
    block.LineHeight = static_cast<float>(fonts.Metrics(pixelSize).LineHeight) * lineSpacing;
    const std::u32string text = DecodeUtf8(utf8);

    TextLine line;
    // Index in `line.Text` where a break may go (the rest moves to the next line), or npos.
    std::size_t breakAt = std::u32string::npos;
    // Moves the line out, so inside the loop the caller must assign a new one before going on.
    auto finish = [&](TextLine& done) {
        TrimEnd(done, fonts, pixelSize, bold);
        block.Width = std::max(block.Width, done.Width);
        block.Lines.push_back(std::move(done));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Two newlines in a row store an empty line, which keeps blank lines in the block.
        if (c == U'\n') {
            finish(line);
            line = {};
            breakAt = std::u32string::npos;
            continue;
        }
        if (c == U'\r') {
            continue;
        }
        if (line.Text.empty() && IsSpace(c) && !block.Lines.empty()) {
            continue;  // a wrapped line does not start with the space it broke at
        }
        // The pen's travel for this character: its advance and its kerning with the one before it.
        const auto travel = [&] {
            return fonts.Advance(c, pixelSize, bold) +
                   (line.Text.empty() ? 0.0F : fonts.Kerning(line.Text.back(), c, pixelSize, bold));
        };
        float advance = travel();
        // A space may run past maxWidth because TrimEnd drops it later. An empty line takes its
        // first character however wide it is, and a maxWidth of zero or less turns wrapping off.
        if (maxWidth > 0.0F && !line.Text.empty() && line.Width + advance > maxWidth && !IsSpace(c)) {
            // If 你好 fits but the comma of 你好， does not, no break is allowed before the comma.
            // breakAt is still 1, from after 你, so 好 moves down and the comma follows it.
            const bool cjkBreakHere = (IsCjk(c) || IsCjk(line.Text.back())) && !NoBreakBefore(c);
            std::size_t cut = cjkBreakHere ? line.Text.size() : breakAt;
            if (cut == std::u32string::npos || cut == 0) {
                cut = line.Text.size();  // no place to break: cut the word
            }
            TextLine next;
            next.Text = line.Text.substr(cut);
            line.Text.resize(cut);
            line.Width = fonts.Measure(line.Text, pixelSize, bold);
            finish(line);
            while (!next.Text.empty() && IsSpace(next.Text.front())) {
                next.Text.erase(next.Text.begin());
            }
            next.Width = fonts.Measure(next.Text, pixelSize, bold);
            line = std::move(next);
            // The old index pointed into the line just finished and means nothing in the new one.
            breakAt = std::u32string::npos;
            advance = travel();  // the character now follows another one, or none
        }
        line.Text.push_back(c);
        line.Width += advance;
        const bool cjkBreakAfter = IsCjk(c) && i + 1 < text.size() && !NoBreakBefore(text[i + 1]);
        if (IsSpace(c) || cjkBreakAfter) {
            // Taken after the push, so the space or character itself stays on this line and the
            // next one begins the remainder.
            breakAt = line.Text.size();
        }
    }
    // Empty text still gives one empty line, and text ending in a newline gets an empty last line,
    // so the height is at least one LineHeight.
    if (!line.Text.empty() || block.Lines.empty() || !text.empty()) {
        finish(line);
    }
    block.Height = block.LineHeight * static_cast<float>(block.Lines.size());
    return block;
}

void TextRenderer::Draw(Painter& painter, const TextBlock& block, const RectF& box, TextAnchor anchor,
                        const TextDrawStyle& style) {
    FontLibrary& fonts = FontLibrary::Shared();
    if (block.Lines.empty() || !fonts.EnsureLoaded()) {
        return;
    }
    const float hx = HorizontalFactor(anchor);
    // When the block is taller than the box the difference is negative: a middle anchor spills
    // equally at both ends, a lower one only at the top.
    const float top = box.Y0 + (box.Height() - block.Height) * VerticalFactor(anchor);
    const bool outline = style.OutlineWidth > 0 && style.Outline.a > 0.0F;
    const bool shadow = style.Shadow.a > 0.0F;
    // Each pass covers the whole block before the next starts, so one glyph's outline cannot cover
    // its neighbour's fill.
    auto pass = [&](int outlineWidth, Color tint, Vector2 offset) {
        float lineTop = top;
        for (const TextLine& line : block.Lines) {
            float pen = std::round(box.X0 + (box.Width() - line.Width) * hx + offset.x);
            const int y = static_cast<int>(std::round(lineTop + offset.y));
            for (std::size_t i = 0; i < line.Text.size(); ++i) {
                const char32_t c = line.Text[i];
                if (i > 0) {
                    pen += fonts.Kerning(line.Text[i - 1], c, block.PixelSize, block.Bold);
                }
                const Glyph* glyph = fonts.GetGlyph(c, block.PixelSize, outlineWidth, block.Bold);
                if (glyph == nullptr) {
                    continue;
                }
                // A glyph with an empty mask paints nothing but still moves the pen.
                if (glyph->Mask.Width > 0) {
                    painter.DrawMask(glyph->Mask, static_cast<int>(pen) + glyph->OffsetX, y + glyph->OffsetY,
                                     tint);
                }
                pen += glyph->Advance;
            }
            lineTop += block.LineHeight;
        }
    };
    if (shadow) {
        // With an outline on, the shadow uses the same widened glyphs, so it matches the full
        // silhouette.
        pass(outline ? style.OutlineWidth : 0, style.Shadow, style.ShadowOffset);
    }
    if (outline) {
        pass(style.OutlineWidth, style.Outline, {});
    }
    pass(0, style.Fill, {});
}

}  // namespace Platform

/*
 * Converts between UTF-8 bytes and code points, with DecodeAt() as the one judge of what is well
 * formed. DecodeUtf8() and ValidUtf8() share the same loop: a good sequence advances by its
 * length, a bad byte by one. Append() is the encoding side and also writes the replacement
 * character for ValidUtf8().
 */
#include "platform/engine/Utf8.h"

#include <cstddef>

namespace Platform {

namespace {

// The code point of the well-formed sequence at `i` and its length, or length 0 when the byte at `i`
// does not start one.
struct Decoded {
    char32_t CodePoint = 0;
    std::size_t Length = 0;
};

Decoded DecodeAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        return {c, 1};
    }
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return {};
    }
    // The last continuation byte sits at i + extra, so that index must lie inside the text.
    if (i + extra >= text.size()) {
        return {};
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
        // 0xE9.
        cp = (cp << 6) | (next & 0x3F);
    }
    // A longer form than needed is refused, such as C0 80, which would decode to 0.
    const bool overlong =
        (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {};
    }
    return {cp, extra + 1};
}

// Surrogates and values past the Unicode range become U+FFFD, so the output stays well formed.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = REPLACEMENT_CHARACTER;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each step consumes at least one byte and yields one code point, so this is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Decoded d = DecodeAt(text, i);
        if (d.Length == 0) {
            out.push_back(REPLACEMENT_CHARACTER);
            // Only one byte is skipped, so decoding can resume at a good sequence right after it;
            // a cut-off E2 82 gives two replacements.
            ++i;
            continue;
        }
        out.push_back(d.CodePoint);
        i += d.Length;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) {
        Append(out, cp);
    }
    return out;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Decoded d = DecodeAt(text, i);
        if (d.Length == 0) {
            // The replacement takes three bytes for one, so the result can be longer than the
            // input.
            Append(out, REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        out.append(text.substr(i, d.Length));
        i += d.Length;
    }
    return out;
}

// Looks only at byte classes and expects well-formed text: "a" followed by C3 A9 steps back once
// and is cut to "a".
void PopBackUtf8(std::string& text) {
    if (text.empty()) {
        return;
    }
    std::size_t i = text.size() - 1;
    // Back over continuation bytes, at most three, to the lead byte.
    int steps = 0;
    while (i > 0 && steps < 3 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
        ++steps;
    }
    text.erase(i);
}

}  // namespace Platform

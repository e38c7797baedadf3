#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/render/Bitmap.h"

namespace Platform {

// UTF-8 in and out. Malformed bytes decode as U+FFFD each, so bad text still shows something.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// Drops the last code point (what backspace removes).
void PopBackUtf8(std::string& text);

// One rendered glyph: its coverage and where it sits relative to the pen on the line's top.
struct Glyph {
    AlphaMask Mask;
    int OffsetX = 0;
    int OffsetY = 0;
    float Advance = 0.0F;
};

struct FontMetrics {
    int Ascent = 0;
    int Descent = 0;
    int LineHeight = 0;
};

// The one font every text uses, CJK-capable so that the Chinese and Latin captions match. The file is the
// configured one, else what fontconfig matches for Chinese sans-serif. Glyphs are rendered once per pixel
// size, outline and weight and kept; main thread only.
class FontLibrary {
public:
    static FontLibrary& Shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Replaces the font for everything drawn from now on.
    void SetFontFile(std::filesystem::path file);
    // Finds and opens the font on first use; false (with LastError) when there is none, and text is then
    // skipped rather than failing the frame.
    bool EnsureLoaded();
    const std::string& LastError() const { return _error; }
    const std::filesystem::path& FontFile() const { return _file; }
    // What fontconfig offers for Chinese sans-serif text, or empty.
    static std::filesystem::path MatchSystemFont();

    FontMetrics Metrics(int pixelSize);
    // Null for a code point the font cannot draw and has no fallback box for, or with no font.
    const Glyph* GetGlyph(char32_t codePoint, int pixelSize, int outline = 0, bool bold = false);
    float Advance(char32_t codePoint, int pixelSize, bool bold = false);
    float Measure(std::u32string_view text, int pixelSize, bool bold = false);
    std::size_t CachedGlyphs() const { return _glyphs.size(); }
    void ClearCache();

private:
    struct FontHandle;
    using FontKey = std::tuple<int, int, bool>;
    FontHandle* Font(int pixelSize, int outline, bool bold);

    std::filesystem::path _file;
    bool _triedLoad = false;
    bool _loaded = false;
    bool _ownsTtf = false;
    std::string _error;
    std::map<FontKey, std::unique_ptr<FontHandle>> _fonts;
    struct GlyphKeyHash {
        std::size_t operator()(std::uint64_t key) const { return std::hash<std::uint64_t>()(key); }
    };
    std::unordered_map<std::uint64_t, std::unique_ptr<Glyph>, GlyphKeyHash> _glyphs;
    std::unordered_map<std::uint64_t, float, GlyphKeyHash> _advances;
};

}  // namespace Platform

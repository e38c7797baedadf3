#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/engine/Utf8.h"
#include "platform/render/Bitmap.h"

namespace Platform {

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

// Where the font file came from, first found of: $SWISHFALL_FONT; the font installed with the game
// (<executable>/../share/swishfall/fonts/); the copy in the build tree the game was built in; what fontconfig
// matches for Chinese sans-serif (the fallback, when the game's own font is missing).
struct FontChoice {
    std::filesystem::path File;
    // "SWISHFALL_FONT", "installed with the game", "build tree" or "fontconfig"; empty when none.
    std::string Origin;
};
// The same rule over given places (nullptr or empty for none); `system` is asked only when nothing else
// is there.
FontChoice ChooseFontFrom(const char* environment, const std::optional<std::filesystem::path>& installedData,
                          const std::filesystem::path& buildTreeFont,
                          const std::function<std::filesystem::path()>& system);

// The one font every text uses, CJK-capable so that the Chinese and Latin captions match, the same file on
// every machine (see FontChoice). Glyphs are rendered once per pixel size, outline and weight and kept; text
// is measured and drawn with the font's kerning. Main thread only.
class FontLibrary {
public:
    static FontLibrary& Shared();
    // The game's own choice of font file (see FontChoice).
    static FontChoice FindFont();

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
    // The kerning adjustment between two neighbours, in pixels added to the pen before `current` (0 without
    // a font or a kerning pair).
    float Kerning(char32_t previous, char32_t current, int pixelSize, bool bold = false);
    // Advances and kerning together: the width of the pen's travel over the text.
    float Measure(std::u32string_view text, int pixelSize, bool bold = false);
    std::size_t CachedGlyphs() const { return _glyphs.size(); }
    void ClearCache();

private:
    struct FontHandle;
    // HarfBuzz over the same file, for the pair kerning of the font's GPOS table (SDL_ttf's own pair
    // lookup reads only the legacy kern table, which the game's font does not have).
    struct Shaper;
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
    std::unique_ptr<Shaper> _shaper;
    // Kerning of a pair in font units (the same for every size and weight).
    std::unordered_map<std::uint64_t, int, GlyphKeyHash> _kerningUnits;
};

}  // namespace Platform

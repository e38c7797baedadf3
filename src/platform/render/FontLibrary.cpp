/*
 * Finds a font file, opens it on demand at each size and style asked for, and serves metrics,
 * advances, kerning and glyph masks, most of them from caches. Loading is lazy: the first call
 * that needs the font tries once, and the outcome holds until another file is set. SDL_ttf
 * supplies the metrics and rendered glyphs, while HarfBuzz reads the same file for pair kerning in
 * font units, which scale to whatever size is drawn. A text's width is the sum of its advances and
 * the kerning between neighbours.
 */
#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <array>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/engine/InstallLayout.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
constexpr char32_t REPLACEMENT = REPLACEMENT_CHARACTER;
// Glyphs kept before the cache starts over; many sizes of many glyphs come only from long animations.
constexpr std::size_t MAX_CACHED_GLYPHS = 6000;
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 400;

// Packs the code point into the top 32 bits, the size into bits 16 to 31, the outline into bits 1
// to 15 and bold into bit 0. Size 32 with outline 2 in bold makes the low half 0x200005.
std::uint64_t GlyphKey(char32_t cp, int size, int outline, bool bold) {
    return (static_cast<std::uint64_t>(cp) << 32) | (static_cast<std::uint64_t>(size & 0xFFFF) << 16) |
           (static_cast<std::uint64_t>(outline & 0x7FFF) << 1) | (bold ? 1U : 0U);
}
// Drops the empty rows and columns around the ink, which the line-height box leaves, so drawing a glyph
// touches only its own pixels.
void CropToInk(Glyph& glyph) {
    AlphaMask& m = glyph.Mask;
    // The box starts inside out, so the first inked pixel sets all four edges, and x1 still at -1
    // after the scan means there was no ink.
    int x0 = m.Width;
    int y0 = m.Height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < m.Height; ++y) {
        for (int x = 0; x < m.Width; ++x) {
            if (m.At(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        // Only the mask is reset; the advance stays, so the glyph still takes up its width in a
        // line.
        m = {};
        return;
    }
    AlphaMask cropped;
    cropped.Width = x1 - x0 + 1;
    cropped.Height = y1 - y0 + 1;
    cropped.Values.reserve(static_cast<std::size_t>(cropped.Width) *
                           static_cast<std::size_t>(cropped.Height));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            cropped.Values.push_back(m.At(x, y));
        }
    }
    m = std::move(cropped);
    // The offsets grow by the columns and rows cut away, so the ink lands where it did before
    // cropping.
    glyph.OffsetX += x0;
    glyph.OffsetY += y0;
}

}  // namespace

// Owns the HarfBuzz objects made from the font file, each built on the one before and released in
// reverse order.
struct FontLibrary::Shaper {
    hb_blob_t* Blob = nullptr;
    hb_face_t* Face = nullptr;
    hb_font_t* Font = nullptr;
    unsigned UnitsPerEm = 0;

    explicit Shaper(const std::filesystem::path& file) {
        Blob = hb_blob_create_from_file(file.string().c_str());
        // Face 0 of a collection, the one TTF_OpenFont opens.
        Face = hb_face_create(Blob, 0);
        // No scale is set, so HarfBuzz keeps its default of the face's units per em, and positions
        // come out in font units.
        Font = hb_font_create(Face);
        UnitsPerEm = hb_face_get_upem(Face);
    }
    ~Shaper() {
        hb_font_destroy(Font);
        hb_face_destroy(Face);
        hb_blob_destroy(Blob);
    }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    // Where the second glyph's origin lands after the first, in font units.
    hb_position_t SecondOrigin(char32_t previous, char32_t current, bool kerning) const {
        hb_buffer_t* buffer = hb_buffer_create();
        const std::array<std::uint32_t, 2> pair{previous, current};
        hb_buffer_add_utf32(buffer, pair.data(), static_cast<int>(pair.size()), 0,
                            static_cast<int>(pair.size()));
        // Shaping needs a direction and script, which are guessed here from the two characters.
        hb_buffer_guess_segment_properties(buffer);
        // The feature is set explicitly both ways over the whole buffer, because kerning is on by
        // default and leaving it out would not turn it off.
        const hb_feature_t feature{HB_TAG('k', 'e', 'r', 'n'), kerning ? 1U : 0U, HB_FEATURE_GLOBAL_START,
                                   HB_FEATURE_GLOBAL_END};
        hb_shape(Font, buffer, &feature, 1);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // Two glyphs, unless the pair was joined into one (a ligature), which is not a kerning matter.
        const hb_position_t origin = count == 2 ? positions[0].x_advance + positions[1].x_offset : 0;
        hb_buffer_destroy(buffer);
        return origin;
    }
    // Shapes the pair with and without kerning and takes the difference, which cancels the first
    // glyph's own advance: an origin of 1150 against 1200 gives -50. A pair joined into one glyph
    // both times gives 0.
    int KerningUnits(char32_t previous, char32_t current) const {
        if (Font == nullptr || UnitsPerEm == 0) {
            return 0;
        }
        return SecondOrigin(previous, current, true) - SecondOrigin(previous, current, false);
    }
};

struct FontLibrary::FontHandle {
    TTF_Font* Font = nullptr;
    ~FontHandle() {
        if (Font != nullptr) {
            TTF_CloseFont(Font);
        }
    }
};

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit, so the handles go first.
    _glyphs.clear();
    _fonts.clear();
    _shaper.reset();
    // SDL_ttf is shut down only if EnsureLoaded started it; otherwise it belongs to whoever did.
    if (_ownsTtf) {
        TTF_Quit();
    }
}

// Everything cached was measured with the old file, so it all goes, and glyph pointers handed out
// earlier become invalid. The next use loads again; an empty path makes it search for a font.
void FontLibrary::SetFontFile(std::filesystem::path file) {
    ClearCache();
    _fonts.clear();
    _shaper.reset();
    _file = std::move(file);
    _triedLoad = false;
    _loaded = false;
    _error.clear();
}

// Asks fontconfig for a sans-serif font suited to Simplified Chinese. It answers with the nearest
// match it has, so the font found may still lack some characters; an empty path means there was no
// match.
std::filesystem::path FontLibrary::MatchSystemFont() {
    if (FcInit() == FcFalse) {
        return {};
    }
    std::filesystem::path result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (pattern == nullptr) {
        FcFini();
        return {};
    }
    // Matching expects the configuration's substitutions and the defaults to be filled into the
    // pattern first.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult fcResult = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &fcResult);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        // The string belongs to the match pattern, so it is copied into the result before that is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            result = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // One lookup is all we need; releasing fontconfig's configuration keeps it from outliving the lookup.
    FcFini();
    return result;
}

// The first source that yields a font wins, and the system lookup runs only when the others give
// nothing. The environment's path is taken unchecked, so a wrong one fails when the font is opened
// instead of falling through to another font. The error-code overload makes a path that cannot be
// examined count as absent rather than throw.
FontChoice ChooseFontFrom(const char* environment, const std::optional<std::filesystem::path>& installedData,
                          const std::filesystem::path& buildTreeFont,
                          const std::function<std::filesystem::path()>& system) {
    if (environment != nullptr && *environment != '\0') {
        return {environment, "SWISHFALL_FONT"};
    }
    std::error_code error;
    if (installedData) {
        std::filesystem::path installed = *installedData / BUNDLED_FONT_FILE;
        if (std::filesystem::is_regular_file(installed, error)) {
            return {std::move(installed), "installed with the game"};
        }
    }
    if (!buildTreeFont.empty() && std::filesystem::is_regular_file(buildTreeFont, error)) {
        return {buildTreeFont, "build tree"};
    }
    std::filesystem::path matched = system ? system() : std::filesystem::path{};
    if (matched.empty()) {
        return {};
    }
    return {std::move(matched), "fontconfig"};
}

FontChoice FontLibrary::FindFont() {
#ifdef SWISHFALL_BUILD_FONT
    const std::filesystem::path buildTreeFont = SWISHFALL_BUILD_FONT;
#else
    const std::filesystem::path buildTreeFont;
#endif
    return ChooseFontFrom(std::getenv("SWISHFALL_FONT"), InstalledDataDirectory(), buildTreeFont,
                          &FontLibrary::MatchSystemFont);
}

bool FontLibrary::EnsureLoaded() {
    if (_triedLoad) {
        return _loaded;
    }
    // Set before any step can fail, so a failure is logged once and later calls return false at
    // once.
    _triedLoad = true;
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            _error = std::string("the font renderer did not start: ") + TTF_GetError();
            Log::Error(_error);
            return false;
        }
        _ownsTtf = true;
    }
    if (_file.empty()) {
        const FontChoice choice = FindFont();
        _file = choice.File;
        if (choice.Origin == "fontconfig") {
            Log::Warning("The game's own font is missing; drawing text with " + _file.string() +
                         " from fontconfig, so it may look different from other machines");
        } else if (!_file.empty()) {
            Log::Debug("Text font: " + _file.string() + " (" + choice.Origin + ")");
        }
    }
    if (_file.empty()) {
        _error = "no font found: reinstall the game, install a Chinese-capable font or set SWISHFALL_FONT";
        Log::Error(_error);
        return false;
    }
    // Opening at a throwaway size shows that the file is a usable font before it counts as loaded;
    // Font opens the sizes really asked for.
    TTF_Font* probe = TTF_OpenFont(_file.string().c_str(), 16);
    if (probe == nullptr) {
        _error = "cannot open the font " + _file.string() + ": " + TTF_GetError();
        Log::Error(_error);
        return false;
    }
    TTF_CloseFont(probe);
    _shaper = std::make_unique<Shaper>(_file);
    _loaded = true;
    return true;
}

// Returns the shared handle for a size, outline and weight, which the library keeps until the font
// file changes. The size is clamped before it enters the key, so 500 and 400 share one font. A
// failed open returns null and is not remembered, so the next call tries again.
FontLibrary::FontHandle* FontLibrary::Font(int pixelSize, int outline, bool bold) {
    if (!EnsureLoaded()) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    const FontKey key{pixelSize, outline, bold};
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        return it->second.get();
    }
    auto handle = std::make_unique<FontHandle>();
    handle->Font = TTF_OpenFont(_file.string().c_str(), pixelSize);
    if (handle->Font == nullptr) {
        return nullptr;
    }
    TTF_SetFontHinting(handle->Font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(handle->Font, 1);
    // Outline and style are state of the open font, which is why each combination has a handle of
    // its own.
    if (outline > 0) {
        TTF_SetFontOutline(handle->Font, outline);
    }
    if (bold) {
        TTF_SetFontStyle(handle->Font, TTF_STYLE_BOLD);
    }
    return _fonts.emplace(key, std::move(handle)).first->second.get();
}

FontMetrics FontLibrary::Metrics(int pixelSize) {
    FontHandle* font = Font(pixelSize, 0, false);
    if (font == nullptr) {
        return {pixelSize, 0, pixelSize};
    }
    // SDL_ttf gives the descent as a negative height below the baseline; the sign is turned to
    // make it a distance.
    return {TTF_FontAscent(font->Font), -TTF_FontDescent(font->Font), TTF_FontHeight(font->Font)};
}

float FontLibrary::Advance(char32_t codePoint, int pixelSize, bool bold) {
    const std::uint64_t key = GlyphKey(codePoint, pixelSize, 0, bold);
    if (auto it = _advances.find(key); it != _advances.end()) {
        return it->second;
    }
    // Half the size stands in when there is no font or no metrics, so layout still gets a width:
    // 10 for size 20. It is cached like a measured one.
    float advance = static_cast<float>(pixelSize) * 0.5F;
    if (FontHandle* font = Font(pixelSize, 0, bold)) {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int adv = 0;
        // A character the font lacks is measured as the replacement character, the same swap
        // GetGlyph makes, so width and picture agree.
        const Uint32 cp = TTF_GlyphIsProvided32(font->Font, codePoint) != 0 ? codePoint : REPLACEMENT;
        if (TTF_GlyphMetrics32(font->Font, cp, &minX, &maxX, &minY, &maxY, &adv) == 0) {
            advance = static_cast<float>(adv);
        }
    }
    _advances[key] = advance;
    return advance;
}

float FontLibrary::Kerning(char32_t previous, char32_t current, int pixelSize, bool bold) {
    static_cast<void>(bold);  // synthetic bold widens the glyphs, not the gaps between them
    if (!EnsureLoaded() || _shaper == nullptr || _shaper->UnitsPerEm == 0) {
        return 0.0F;
    }
    // 21 bits hold any Unicode code point, and the order of the pair matters. The size is left out
    // because the cached value is in font units.
    const std::uint64_t key = (static_cast<std::uint64_t>(previous & 0x1FFFFF) << 21) |
                              static_cast<std::uint64_t>(current & 0x1FFFFF);
    auto it = _kerningUnits.find(key);
    if (it == _kerningUnits.end()) {
        // A zero is stored too, so a pair without kerning is not shaped again.
        it = _kerningUnits.emplace(key, _shaper->KerningUnits(previous, current)).first;
    }
    if (it->second == 0) {
        return 0.0F;
    }
    // The em is the pixel size: SDL_ttf opens fonts at 72 dpi.
    const int size = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    // With 1000 units per em, -50 units at size 40 come to -2 pixels.
    return static_cast<float>(it->second) * static_cast<float>(size) /
           static_cast<float>(_shaper->UnitsPerEm);
}

float FontLibrary::Measure(std::u32string_view text, int pixelSize, bool bold) {
    float width = 0.0F;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) {
            width += Kerning(text[i - 1], text[i], pixelSize, bold);
        }
        width += Advance(text[i], pixelSize, bold);
    }
    return width;
}

// The pointer belongs to the cache and lasts until that is cleared, which a later call here may do
// when the cache is full, so use one glyph before asking for the next. Null means the font could
// not be opened.
const Glyph* FontLibrary::GetGlyph(char32_t codePoint, int pixelSize, int outline, bool bold) {
    const std::uint64_t key = GlyphKey(codePoint, pixelSize, outline, bold);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) {
        return it->second.get();
    }
    if (_glyphs.size() >= MAX_CACHED_GLYPHS) {
        _glyphs.clear();
    }
    FontHandle* font = Font(pixelSize, outline, bold);
    if (font == nullptr) {
        return nullptr;
    }
    const Uint32 cp = TTF_GlyphIsProvided32(font->Font, codePoint) != 0 ? codePoint : REPLACEMENT;
    auto glyph = std::make_unique<Glyph>();
    // Measured without the outline, so outlined text is spaced like plain text and the two can be
    // drawn over each other.
    glyph->Advance = Advance(codePoint, pixelSize, bold);
    // Space and tab have an advance but no picture, so their mask stays empty.
    if (codePoint != U' ' && codePoint != U'\t') {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int adv = 0;
        TTF_GlyphMetrics32(font->Font, cp, &minX, &maxX, &minY, &maxY, &adv);
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font->Font, cp, SDL_Color{255, 255, 255, 255});
        if (rendered != nullptr) {
            // Blended rendering keeps the coverage in alpha; converting to this format puts it in
            // the top byte of each pixel, where the shift below reads it.
            SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (surface != nullptr) {
                glyph->Mask.Width = surface->w;
                glyph->Mask.Height = surface->h;
                glyph->Mask.Values.resize(static_cast<std::size_t>(surface->w) *
                                          static_cast<std::size_t>(surface->h));
                SDL_LockSurface(surface);
                for (int y = 0; y < surface->h; ++y) {
                    // Rows lie pitch bytes apart, which may be more than the width times four, so
                    // each row's start is counted in bytes.
                    const auto* in = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch);
                    for (int x = 0; x < surface->w; ++x) {
                        glyph->Mask
                            .Values[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) +
                                    static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(in[x] >> 24);
                    }
                }
                SDL_UnlockSurface(surface);
                SDL_FreeSurface(surface);
            }
        }
        // The rendered box starts at the glyph's left bearing when that is negative; an outline grows it
        // by the outline on every side.
        glyph->OffsetX = std::min(0, minX) - outline;
        glyph->OffsetY = -outline;
        // Has to follow the two offsets, as it adds to them: a minX of -2 with outline 1 starts at
        // -3, and four empty columns bring it to 1.
        CropToInk(*glyph);
    }
    return _glyphs.emplace(key, std::move(glyph)).first->second.get();
}

// Drops measured values and glyphs but keeps the open fonts and the shaper, so they are rebuilt
// without loading the file again.
void FontLibrary::ClearCache() {
    _glyphs.clear();
    _advances.clear();
    _kerningUnits.clear();
}

}  // namespace Platform

#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;
// Glyphs kept before the cache starts over; many sizes of many glyphs come only from long animations.
constexpr std::size_t MAX_CACHED_GLYPHS = 6000;
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 400;

std::uint64_t GlyphKey(char32_t cp, int size, int outline, bool bold) {
    return (static_cast<std::uint64_t>(cp) << 32) | (static_cast<std::uint64_t>(size & 0xFFFF) << 16) |
           (static_cast<std::uint64_t>(outline & 0x7FFF) << 1) | (bold ? 1U : 0U);
}
// Drops the empty rows and columns around the ink, which the line-height box leaves, so drawing a glyph
// touches only its own pixels.
void CropToInk(Glyph& glyph) {
    AlphaMask& m = glyph.Mask;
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
    glyph.OffsetX += x0;
    glyph.OffsetY += y0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        const bool overlong =
            (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = REPLACEMENT;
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
    return out;
}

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
    _glyphs.clear();
    _fonts.clear();
    if (_ownsTtf) {
        TTF_Quit();
    }
}

void FontLibrary::SetFontFile(std::filesystem::path file) {
    ClearCache();
    _fonts.clear();
    _file = std::move(file);
    _triedLoad = false;
    _loaded = false;
    _error.clear();
}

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
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult fcResult = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &fcResult);
    if (match != nullptr) {
        FcChar8* file = nullptr;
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

bool FontLibrary::EnsureLoaded() {
    if (_triedLoad) {
        return _loaded;
    }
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
        if (const char* configured = std::getenv("SWISHFALL_FONT");
            configured != nullptr && *configured != '\0') {
            _file = configured;
        } else {
            _file = MatchSystemFont();
        }
    }
    if (_file.empty()) {
        _error = "no font found: install a Chinese-capable font or set SWISHFALL_FONT";
        Log::Error(_error);
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(_file.string().c_str(), 16);
    if (probe == nullptr) {
        _error = "cannot open the font " + _file.string() + ": " + TTF_GetError();
        Log::Error(_error);
        return false;
    }
    TTF_CloseFont(probe);
    _loaded = true;
    return true;
}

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
    return {TTF_FontAscent(font->Font), -TTF_FontDescent(font->Font), TTF_FontHeight(font->Font)};
}

float FontLibrary::Advance(char32_t codePoint, int pixelSize, bool bold) {
    const std::uint64_t key = GlyphKey(codePoint, pixelSize, 0, bold);
    if (auto it = _advances.find(key); it != _advances.end()) {
        return it->second;
    }
    float advance = static_cast<float>(pixelSize) * 0.5F;
    if (FontHandle* font = Font(pixelSize, 0, bold)) {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int adv = 0;
        const Uint32 cp = TTF_GlyphIsProvided32(font->Font, codePoint) != 0 ? codePoint : REPLACEMENT;
        if (TTF_GlyphMetrics32(font->Font, cp, &minX, &maxX, &minY, &maxY, &adv) == 0) {
            advance = static_cast<float>(adv);
        }
    }
    _advances[key] = advance;
    return advance;
}

float FontLibrary::Measure(std::u32string_view text, int pixelSize, bool bold) {
    float width = 0.0F;
    for (char32_t cp : text) {
        width += Advance(cp, pixelSize, bold);
    }
    return width;
}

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
    glyph->Advance = Advance(codePoint, pixelSize, bold);
    if (codePoint != U' ' && codePoint != U'\t') {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int adv = 0;
        TTF_GlyphMetrics32(font->Font, cp, &minX, &maxX, &minY, &maxY, &adv);
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font->Font, cp, SDL_Color{255, 255, 255, 255});
        if (rendered != nullptr) {
            SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (surface != nullptr) {
                glyph->Mask.Width = surface->w;
                glyph->Mask.Height = surface->h;
                glyph->Mask.Values.resize(static_cast<std::size_t>(surface->w) *
                                          static_cast<std::size_t>(surface->h));
                SDL_LockSurface(surface);
                for (int y = 0; y < surface->h; ++y) {
                    const auto* in = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch);
                    for (int x = 0; x < surface->w; ++x) {
                        glyph->Mask.Values[static_cast<std::size_t>(y * surface->w + x)] =
                            static_cast<std::uint8_t>(in[x] >> 24);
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
        CropToInk(*glyph);
    }
    return _glyphs.emplace(key, std::move(glyph)).first->second.get();
}

void FontLibrary::ClearCache() {
    _glyphs.clear();
    _advances.clear();
}

}  // namespace Platform

/*
 * Converts between float colors, premultiplied pixels and straight-alpha PNG files. In memory the
 * color channels are already multiplied by alpha; SavePng() divides it out through StraightAlpha()
 * and LoadPng() multiplies it back in. Both go through an SDL surface in ARGB8888, whose 32-bit
 * layout matches Pixel, so only the alpha form has to change.
 */
#include "platform/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
std::uint8_t ToByte(float v) {
    // Rounds to nearest instead of truncating: 0.5 * 255 = 127.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
}
}  // namespace

// Color (1, 0.5, 0) with alpha 0.5 gives the bytes 128, 64, 0 and alpha 128, or 0x80804000.
Pixel ToPixel(const Color& color) {
    const float a = std::clamp(color.a, 0.0F, 1.0F);
    return PackPixel(ToByte(color.r * a), ToByte(color.g * a), ToByte(color.b * a), ToByte(a));
}

Color FromPixel(Pixel pixel) {
    const float a = static_cast<float>(pixel >> 24) / 255.0F;
    if (a <= 0.0F) {
        return Color::Clear();
    }
    auto channel = [&](int shift) { return static_cast<float>((pixel >> shift) & 0xFFU) / 255.0F / a; };
    // Rounding can leave a channel slightly above its alpha, so the quotient is capped at 1.
    return {std::min(1.0F, channel(16)), std::min(1.0F, channel(8)), std::min(1.0F, channel(0)), a};
}

Bitmap::Bitmap(int width, int height, Pixel fill) {
    Resize(width, height, fill);
}

void Bitmap::Resize(int width, int height, Pixel fill) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    // Old contents are discarded, not copied over. Widening before the multiplication keeps a
    // large area from overflowing int.
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill);
}

void Bitmap::Fill(Pixel pixel) {
    std::fill(_pixels.begin(), _pixels.end(), pixel);
}

Pixel StraightAlpha(Pixel p) {
    const std::uint32_t a = p >> 24;
    // Opaque pixels are the same in both forms, and zero alpha must not reach the division below.
    if (a == 255 || a == 0) {
        return a == 0 ? 0 : p;
    }
    auto un = [&](int shift) {
        // Adding a / 2 rounds to nearest: channel 64 with alpha 128 gives (16320 + 64) / 128 =
        // 128.
        return std::min<std::uint32_t>(255, (((p >> shift) & 0xFFU) * 255 + a / 2) / a);
    };
    return (a << 24) | (un(16) << 16) | (un(8) << 8) | un(0);
}

bool Bitmap::SavePng(const std::filesystem::path& path, std::string& error) const {
    if (Empty()) {
        error = "nothing to save: the picture is empty";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < _height; ++y) {
        // Rows are found by pitch, in bytes, because a surface may pad its rows beyond the width.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const Pixel* in = Row(y);
        for (int x = 0; x < _width; ++x) {
            out[x] = StraightAlpha(in[x]);
        }
    }
    SDL_UnlockSurface(surface);
    std::error_code ec;
    if (path.has_parent_path()) {
        // The error code overload does not throw, and ec is not read: if the folder is missing,
        // the save below fails and reports it.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    const int result = IMG_SavePNG(surface, path.string().c_str());
    // Freed before the result is tested, so both outcomes release it.
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = "cannot write " + path.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::optional<Bitmap> Bitmap::LoadPng(const std::filesystem::path& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        error = "cannot read " + path.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    // The file may decode to another pixel format; converting gives the loop one layout to read.
    // The result is a separate surface, so the loaded one can go at once.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Bitmap bitmap(surface->w, surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * surface->pitch);
        Pixel* out = bitmap.Row(y);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t p = in[x];
            const std::uint32_t a = p >> 24;
            // Adding 127 rounds to nearest: channel 128 with alpha 128 gives (16384 + 127) / 255 =
            // 64. Zero alpha clears the color channels.
            auto pre = [&](int shift) { return ((((p >> shift) & 0xFFU) * a) + 127) / 255; };
            out[x] = (a << 24) | (pre(16) << 16) | (pre(8) << 8) | pre(0);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return bitmap;
}

}  // namespace Platform

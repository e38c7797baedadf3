#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Color.h"

namespace Platform {

// 0xAARRGGBB with premultiplied alpha: compositing is then one multiply-add per channel.
using Pixel = std::uint32_t;

constexpr Pixel PackPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return (static_cast<Pixel>(a) << 24) | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) | b;
}
// Premultiplies; channels outside 0..1 are clamped.
Pixel ToPixel(const Color& color);
// Un-premultiplies (a fully transparent pixel reads as transparent black).
Color FromPixel(Pixel pixel);
// The same pixel with straight (not premultiplied) alpha, still 0xAARRGGBB: what files and the desktop
// take.
Pixel StraightAlpha(Pixel pixel);

// A picture in memory, row 0 at the top. The frame buffer, generated sprites and text masks are Bitmaps.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = 0);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    void Resize(int width, int height, Pixel fill = 0);
    void Fill(Pixel pixel);

    Pixel* Row(int y) {
        return _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
    }
    const Pixel* Row(int y) const {
        return _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
    }
    Pixel At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, Pixel p) { Row(y)[x] = p; }
    const std::vector<Pixel>& Pixels() const { return _pixels; }
    std::vector<Pixel>& Pixels() { return _pixels; }

    // Writes a PNG (un-premultiplied, with alpha); false with the reason on failure.
    bool SavePng(const std::filesystem::path& path, std::string& error) const;
    static std::optional<Bitmap> LoadPng(const std::filesystem::path& path, std::string& error);

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

// One channel of coverage, for text and other masks that are tinted when drawn.
struct AlphaMask {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Values;

    std::uint8_t At(int x, int y) const {
        return Values[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

}  // namespace Platform

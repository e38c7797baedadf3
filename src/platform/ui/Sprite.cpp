/*
 * Draws bitmaps directly, and vector sprites through a small cache of bitmaps painted at the exact
 * pixel size asked for. Draw and DrawRotated round the size to whole pixels, and Rendered finds or
 * paints that size and drops the least recently used one when full.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void BitmapSprite::Draw(Painter& painter, const RectF& dest, Color tint) const {
    painter.DrawBitmap(_bitmap, dest, tint);
}

void BitmapSprite::DrawRotated(Painter& painter, Vector2 centre, Vector2 size, float angle,
                               Color tint) const {
    painter.DrawBitmapRotated(_bitmap, centre, size, angle, tint);
}

// The reference points into the cache, so use it before the next call, which may erase or move
// entries. `_clock` ticks once a call and orders entries by last use; a fifth size replaces the
// stalest of four.
const Bitmap& VectorSprite::Rendered(int width, int height) const {
    ++_clock;
    for (Rendition& r : _cache) {
        if (r.Pixels.Width() == width && r.Pixels.Height() == height) {
            r.LastUse = _clock;
            return r.Pixels;
        }
    }
    if (_cache.size() >= CACHED_SIZES) {
        auto oldest =
            std::min_element(_cache.begin(), _cache.end(),
                             [](const Rendition& a, const Rendition& b) { return a.LastUse < b.LastUse; });
        _cache.erase(oldest);
    }
    Rendition r{Bitmap(width, height, 0), _clock};
    Painter inner(r.Pixels);
    // Without a paint function the picture stays blank.
    if (_paint) {
        _paint(inner, {0.0F, 0.0F, static_cast<float>(width), static_cast<float>(height)});
    }
    _cache.push_back(std::move(r));
    return _cache.back().Pixels;
}

void VectorSprite::Draw(Painter& painter, const RectF& dest, Color tint) const {
    // 47.6 becomes 48, and an empty rectangle still gets one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(dest.Width())));
    const int h = std::max(1, static_cast<int>(std::lround(dest.Height())));
    painter.DrawBitmap(Rendered(w, h), dest, tint);
}

void VectorSprite::DrawRotated(Painter& painter, Vector2 centre, Vector2 size, float angle,
                               Color tint) const {
    // The angle is not part of the cache key, so a spinning icon is painted once.
    const int w = std::max(1, static_cast<int>(std::lround(size.x)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y)));
    painter.DrawBitmapRotated(Rendered(w, h), centre, size, angle, tint);
}

SpritePtr MakeVectorSprite(std::string name, Vector2 size, SpritePainter paint) {
    return std::make_shared<VectorSprite>(std::move(name), size, std::move(paint));
}

SpritePtr MakeBitmapSprite(std::string name, Bitmap bitmap) {
    return std::make_shared<BitmapSprite>(std::move(name), std::move(bitmap));
}

}  // namespace Platform::UI

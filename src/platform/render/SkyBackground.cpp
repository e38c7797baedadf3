/*
 * Paints the sky, clouds and skyline once into a cached bitmap and copies that bitmap to the
 * target on later calls. Draw compares the size, both colours and the skyline flag with those of
 * the last rebuild, and repaints only on a difference. Rebuild works from back to front: gradient,
 * clouds, far row, near row, ground strip. One fixed-seed generator runs through the clouds and
 * both rows in turn, so adding or removing a roll changes what comes after it.
 */
#include "platform/render/SkyBackground.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/render/Painter.h"

namespace Platform {

namespace {

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t).WithAlpha(1.0F);
}

// One row of buildings: flat and stepped roofs, the odd antenna and a few rounded trees.
void DrawSkyline(Painter& painter, RandomGenerator& dice, float width, float baseY, float minHeight,
                 float maxHeight, Color color, float unit) {
    // Starting up to three units left of the view lets its edge cut through a building.
    float x = -dice.Range(0.0F, 3.0F * unit);
    const Paint paint = Paint::Solid(color);
    while (x < width) {
        const float w = dice.Range(3.0F, 7.0F) * unit;
        const float h = dice.Range(minHeight, maxHeight);
        const float top = baseY - h;
        const int roof = dice.Range(0, 6);
        // The width and height above are already rolled here, so a tree uses up those rolls too.
        if (roof == 0) {
            // A tree between buildings.
            const float r = dice.Range(1.2F, 2.0F) * unit;
            painter.FillRect({x + r * 0.85F, baseY - r * 1.4F, x + r * 1.15F, baseY}, paint);
            painter.FillCircle({x + r, baseY - r * 1.7F}, r, {paint});
            x += r * 2.2F;
            continue;
        }
        // The box runs from top to two units below baseY, which hides the rounded lower corners:
        // with baseY 860, h 100 and unit 10 it spans 760 to 880.
        painter.FillRoundedRect({x + w * 0.5F, top + h * 0.5F + unit}, {w * 0.5F, h * 0.5F + unit},
                                unit * 0.4F, 0.0F, {paint});
        if (roof == 1) {
            painter.FillRect({x + w * 0.25F, top - h * 0.12F, x + w * 0.75F, top + 1.0F}, paint);
        } else if (roof == 2) {
            painter.FillRect({x + w * 0.48F, top - h * 0.3F, x + w * 0.52F, top + 1.0F}, paint);
            painter.FillCircle({x + w * 0.5F, top - h * 0.3F}, unit * 0.35F, {paint});
        } else if (roof == 3) {
            const Vector2 pts[] = {{x, top + 1.0F}, {x + w * 0.5F, top - w * 0.35F}, {x + w, top + 1.0F}};
            painter.FillPolygon(pts, paint);
        }
        x += w + dice.Range(0.2F, 1.2F) * unit;
    }
}

}  // namespace

void SkyBackground::Draw(Bitmap& target, Color bottom, Color top, bool skyline) {
    if (target.Empty()) {
        return;
    }
    if (_cache.Width() != target.Width() || _cache.Height() != target.Height() || !(bottom == _bottom) ||
        !(top == _top) || skyline != _skyline) {
        Rebuild(target.Width(), target.Height(), bottom, top, skyline);
    }
    std::memcpy(target.Pixels().data(), _cache.Pixels().data(), _cache.Pixels().size() * sizeof(Pixel));
}

void SkyBackground::Rebuild(int width, int height, Color bottom, Color top, bool skyline) {
    // The colours are kept exactly as passed, before any alpha change, or the comparison in Draw
    // would fail on each frame.
    _bottom = bottom;
    _top = top;
    _skyline = skyline;
    _cache.Resize(width, height);
    Painter painter(_cache);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Brightest near the horizon, as a real sky is.
    painter.FillRect({0, 0, w, h},
                     Paint::Vertical(top.WithAlpha(1.0F), 0.0F, bottom.WithAlpha(1.0F), h * 0.72F));
    if (!skyline) {
        return;
    }
    // Ninety units span the view: at 1800 pixels wide a unit is 20, and buildings are 60 to 140
    // pixels wide.
    const float unit = w / 90.0F;
    RandomGenerator dice(0xC10D5);

    const Color cloud = Color(1.0F, 1.0F, 1.0F, 0.55F);
    for (int i = 0; i < 4; ++i) {
        const float cx = dice.Range(0.05F, 0.95F) * w;
        const float cy = dice.Range(0.08F, 0.42F) * h;
        const float s = dice.Range(4.0F, 7.0F) * unit;
        ShapeStyle soft{Paint::Solid(cloud), Color::Clear(), 0.0F, s * 0.25F};
        painter.FillEllipse({cx, cy}, {s * 1.6F, s * 0.55F}, 0.0F, soft);
        painter.FillCircle({cx - s * 0.5F, cy - s * 0.35F}, s * 0.6F, soft);
        painter.FillCircle({cx + s * 0.35F, cy - s * 0.45F}, s * 0.75F, soft);
    }

    // At a height of 1000 the far row stands on 860 and is 100 to 240 tall; the near row stands
    // two units lower, is 50 to 140 tall, and is drawn second to overlap it.
    const float base = h * 0.86F;
    const Color far = Mix(bottom, Color::FromBytes(0x6F, 0x9C, 0xC8), 0.35F);
    const Color nearColor = Mix(bottom, Color::FromBytes(0x4F, 0x7F, 0xB0), 0.5F);
    DrawSkyline(painter, dice, w, base, h * 0.10F, h * 0.24F, far, unit);
    DrawSkyline(painter, dice, w, base + unit * 2.0F, h * 0.05F, h * 0.14F, nearColor, unit);
    painter.FillRect({0, base + unit * 2.0F, w, h}, Paint::Solid(nearColor));
}

}  // namespace Platform

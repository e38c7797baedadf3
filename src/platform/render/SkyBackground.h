#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"

namespace Platform {

// The world's backdrop: a soft sky gradient, a few clouds and a two-layer skyline silhouette along the
// lower part of the view. It sits in screen space (far away, it does not move with the camera), so it is
// painted once per size and colour pair and then copied.
class SkyBackground {
public:
    void Draw(Bitmap& target, Color bottom, Color top, bool skyline = true);

private:
    void Rebuild(int width, int height, Color bottom, Color top, bool skyline);

    Bitmap _cache;
    Color _bottom = Color::Clear();
    Color _top = Color::Clear();
    bool _skyline = true;
};

}  // namespace Platform

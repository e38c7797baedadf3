/*
 * Converts between screen pixels and the reference canvas, which is scaled uniformly to fit and
 * centred, with any spare room split equally between opposite sides. The three conversions repeat
 * the same scale and offsets, so a change to one must be made in the others.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Platform::UI {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
    // The smaller ratio fits both axes: 1080 x 2400 gives min(1, 1.25) = 1, which leaves 480
    // pixels of height, 240 at each end.
    return std::min(static_cast<float>(screenWidth) / REFERENCE_WIDTH,
                    static_cast<float>(screenHeight) / REFERENCE_HEIGHT);
}

Affine2 Canvas::CanvasToPixels(int screenWidth, int screenHeight) {
    const float s = ScaleFactor(screenWidth, screenHeight);
    const float offX = (static_cast<float>(screenWidth) - REFERENCE_WIDTH * s) * 0.5F;
    const float offY = (static_cast<float>(screenHeight) - REFERENCE_HEIGHT * s) * 0.5F;
    // The negative y scale flips the axis: on a 1080 x 2400 screen canvas y 0 lands at pixel 2160
    // and y 1920 at 240.
    return {s, 0.0F, 0.0F, -s, offX, static_cast<float>(screenHeight) - offY};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen, int screenWidth, int screenHeight) {
    const float s = ScaleFactor(screenWidth, screenHeight);
    const float offX = (static_cast<float>(screenWidth) - REFERENCE_WIDTH * s) * 0.5F;
    const float offY = (static_cast<float>(screenHeight) - REFERENCE_HEIGHT * s) * 0.5F;
    return {(screen.x - offX) / s, (screen.y - offY) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas, int screenWidth, int screenHeight) {
    const float s = ScaleFactor(screenWidth, screenHeight);
    const float offX = (static_cast<float>(screenWidth) - REFERENCE_WIDTH * s) * 0.5F;
    const float offY = (static_cast<float>(screenHeight) - REFERENCE_HEIGHT * s) * 0.5F;
    return {offX + canvas.x * s, offY + canvas.y * s};
}

}  // namespace Platform::UI

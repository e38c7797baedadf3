#pragma once

#include "platform/render/Bitmap.h"

namespace Platform {
class Display;
class Engine;
}  // namespace Platform

namespace Platform::UI {

// Draws every canvas over the world, as a Display overlay.
class UIRenderer {
public:
    static constexpr int OVERLAY_ORDER = 100;

    UIRenderer(Engine& engine, Display& display);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    static void Render(Engine& engine, Bitmap& target);

private:
    Display& _display;
    int _overlay;
};

}  // namespace Platform::UI

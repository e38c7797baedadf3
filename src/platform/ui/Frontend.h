#pragma once

#include <memory>

#include "platform/render/Display.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {
class Engine;
class Window;
}  // namespace Platform

namespace Platform::UI {

struct FrontendOptions {
    int Width = Display::DEFAULT_WIDTH;
    int Height = Display::DEFAULT_HEIGHT;
};

// Everything the player sees and touches, for one engine: tweens, the display with the UI drawn over the
// world, and the UI event system. Headless it renders only for screenshots; a window attached makes it
// render every frame and feeds it typing and the wheel. Made after the engine, destroyed before it.
class Frontend {
public:
    explicit Frontend(Engine& engine, FrontendOptions options = {});
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    Tweening::TweenManager& Tweens() { return _tweens; }
    Display& GetDisplay() { return _display; }
    UIEventSystem& Events() { return _events; }

    void AttachWindow(Window& window);
    void DetachWindow();

private:
    Tweening::TweenManager _tweens;
    Display _display;
    UIRenderer _renderer;
    UIEventSystem _events;
    Window* _window = nullptr;
};

}  // namespace Platform::UI

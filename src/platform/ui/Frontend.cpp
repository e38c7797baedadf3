/*
 * Owns the tween manager, display, renderer and event system of one engine, and connects the
 * display and events to a window or disconnects them.
 */
#include "platform/ui/Frontend.h"

#include "platform/render/Window.h"

namespace Platform::UI {

Frontend::Frontend(Engine& engine, FrontendOptions options)
    : _tweens(engine),
      _display(engine, options.Width, options.Height),
      _renderer(engine, _display),
      _events(engine) {}

Frontend::~Frontend() {
    // Takes `_events` out of the window before it is destroyed, since the window was given a
    // pointer to it.
    DetachWindow();
}

void Frontend::AttachWindow(Window& window) {
    _window = &window;
    window.SetEventSink(&_events);
    _events.SetTextInputControl(&window);
    _display.SetRenderEveryFrame(true);
    const RectI viewport = window.Viewport();
    // With an empty viewport the display keeps its current size.
    if (!viewport.Empty()) {
        _display.Resize(viewport.Width(), viewport.Height());
    }
}

void Frontend::DetachWindow() {
    if (_window == nullptr) {
        return;
    }
    _window->SetEventSink(nullptr);
    _events.SetTextInputControl(nullptr);
    _display.SetRenderEveryFrame(false);
    _window = nullptr;
}

}  // namespace Platform::UI

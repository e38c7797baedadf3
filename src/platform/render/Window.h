#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/render/WindowEvents.h"

namespace Platform {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// The desktop window, held upright: the game's 9:16 screen is letterboxed into whatever size the window
// has. Drawing is all software (the frame buffer is copied to the window's surface), so SDL's dummy and
// offscreen video drivers work too. Opening fails cleanly when no display is available.
//
// Events: the mouse, and the first finger of a touch screen, go to the current engine's input in screen
// pixels (origin bottom-left, inside the letterbox); typing, keys and the wheel go to the event sink. A
// resize resizes the live Display to the new letterbox.
struct WindowSettings {
    int Width = 540;
    int Height = 960;
    // Fills the desktop; Width and Height are then the size it comes back to when it leaves full screen.
    bool Fullscreen = false;
};

class Window final : public ITextInputControl {
public:
    // A window is never made smaller than this (the screen stays readable), nor wider or higher than
    // MAX_SIDE.
    static constexpr int MIN_WIDTH = 180;
    static constexpr int MIN_HEIGHT = 320;
    static constexpr int MAX_SIDE = 16384;

    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // On failure returns false and fills `error` with the reason.
    bool Open(const std::string& title, int width, int height, std::string& error);
    bool Open(const std::string& title, const WindowSettings& settings, std::string& error);
    // The picture the desktop shows for the window (title bar, task switcher); ignored before Open.
    void SetIcon(const Bitmap& icon);
    bool IsOpen() const;
    // Handles pending window events; returns false once the player asked to close the window.
    bool PumpEvents();
    void SetEventSink(IWindowEventSink* sink);
    // What PumpEvents does with the mouse's button and motion events (window pixels, origin top-left); a
    // press outside the letterbox is no press.
    void MouseDown(int windowX, int windowY);
    void MouseMove(int windowX, int windowY);
    void MouseUp(int windowX, int windowY);

    // The letterboxed screen inside the window, in window pixels.
    RectI Viewport() const;
    // Window pixels (origin top-left) to screen pixels (origin bottom-left), clamped into the screen; false
    // when the point is outside it.
    bool ToScreen(int windowX, int windowY, Vector2& screen) const;

    void Clear(Color32 color);
    // Shows the live Display's frame in the letterbox (bars black), or what Clear painted without one.
    void Present();
    void Present(const Bitmap& frame);

    void StartTextInput() override;
    void StopTextInput() override;

    // The video driver SDL chose ("x11", "wayland", "offscreen", "dummy", ...); empty before Open.
    std::string VideoDriver() const;

    // Real seconds since the window opened; the window shell's frame clock.
    double Seconds() const;
    void SleepSeconds(double seconds) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform

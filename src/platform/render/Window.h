#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
// has. The frame is drawn in software and shown through an SDL renderer's streaming texture, in the
// window's drawable pixels (more than its size in points on a HiDPI screen), with vsync where the driver
// has it; SDL's dummy and offscreen video drivers work too, without. Opening fails cleanly when no display
// is available.
//
// Events: the mouse, and the first finger of a touch screen, go to the current engine's input in screen
// pixels (origin bottom-left, inside the letterbox); typing, keys and the wheel go to the event sink. A
// resize resizes the live Display to the new letterbox. Gamepads (SDL's game controller mapping) are
// opened as they are plugged in: A is Space, B the back key, Start the pause key; the left stick, like the
// arrows, is read through Pad.
struct WindowSettings {
    int Width = 540;
    int Height = 960;
    // Fills the desktop; Width and Height are then the size it comes back to when it leaves full screen.
    bool Fullscreen = false;
    // Where the window's top-left corner goes on the desktop; centred when not given or off every display.
    std::optional<int> X;
    std::optional<int> Y;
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
    // What PumpEvents does with the mouse's button and motion events (window points, origin top-left); a
    // press outside the letterbox is no press.
    void MouseDown(int windowX, int windowY);
    void MouseMove(int windowX, int windowY);
    void MouseUp(int windowX, int windowY);
    // The arrows and sticks held now.
    PadState Pad() const;
    // Gamepads plugged in now: each is opened as it arrives, while the game runs too, and closed as it goes.
    int GamepadCount() const;
    // Whether the mouse or a finger is down in the window now.
    bool PointerHeld() const;

    // The letterboxed screen inside the window, in drawable pixels.
    RectI Viewport() const;
    // Window points (origin top-left) to screen pixels (origin bottom-left), clamped into the screen; false
    // when the point is outside it.
    bool ToScreen(int windowX, int windowY, Vector2& screen) const;

    // Has the keyboard and is not minimised; a window left in the background should not play on.
    bool InForeground() const;
    bool IsMinimized() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Size and position to open with next time: the windowed ones, also while full screen.
    WindowSettings Settings() const;

    void Clear(Color32 color);
    // Shows the live Display's frame in the letterbox (bars black), or what Clear painted without one. With
    // vsync it returns at the display's next refresh.
    void Present();
    void Present(const Bitmap& frame);
    // Whether Present waits for the display's refresh; without it the loop keeps time itself.
    bool PacedByDisplay() const;
    // The display's refresh rate in Hz (60 when it does not say).
    int RefreshRate() const;

    void StartTextInput() override;
    void StopTextInput() override;

    // The video driver SDL chose ("x11", "wayland", "offscreen", "dummy", ...); empty before Open.
    std::string VideoDriver() const;
    // The renderer SDL chose ("opengl", "software", ...); empty before Open.
    std::string RendererName() const;

    // Real seconds since the window opened; the window shell's frame clock.
    double Seconds() const;
    void SleepSeconds(double seconds) const;
    // Until Seconds() reads `seconds`: asleep for most of it, the last moment awake, so that a timed loop
    // keeps its period to well under a millisecond.
    void SleepUntil(double seconds) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform

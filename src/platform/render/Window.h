#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// The desktop window, held upright. Opening fails cleanly when no display is available.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // On failure returns false and fills `error` with the reason.
    bool Open(const std::string& title, int width, int height, std::string& error);
    bool IsOpen() const;
    // Handles pending window events; returns false once the player asked to close the window.
    bool PumpEvents();
    void Clear(Color32 color);
    void Present();
    // Real seconds since the window opened; the window shell's frame clock.
    double Seconds() const;
    void SleepSeconds(double seconds) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform

#pragma once

#include <memory>
#include <string>

namespace Platform {

// A gamepad that only SDL knows of, with a standard controller layout: plugged in when made, pulled out
// when it goes, so that tests drive a window's gamepad handling (hot-plugging, the stick, the buttons)
// without a device. Needs SDL's game controller support started, as an open Window starts it.
class VirtualGamepad {
public:
    enum class Button { A, B, Start, DpadUp, DpadDown, DpadLeft, DpadRight };

    // Null with `error` set when SDL cannot make one.
    static std::unique_ptr<VirtualGamepad> Plug(std::string& error);
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Each axis -1..1, y up as the game reads it; seen from the next event pump on.
    void SetLeftStick(float x, float y);
    void SetButton(Button button, bool down);

private:
    struct Impl;
    explicit VirtualGamepad(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform

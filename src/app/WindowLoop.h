#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace Platform {
class Window;
}

namespace Swishfall::App {

class GameHost;

struct WindowLoopOptions {
    // Frames to run; without it, until the window closes or the player quits.
    std::optional<int> Frames;
    // Where the window's size, place and full screen are kept; empty: not kept.
    std::filesystem::path SettingsFile;
    // At the start of every frame, with the window's clock (seconds): what the frame-pacing benchmark reads.
    std::function<void(double seconds)> OnFrame;
};

// The frame loop in the window: paced by the display's refresh where Present waits for it, else by the
// clock at the refresh rate (or the engine's target rate, when one is set). The keyboard and gamepads
// aim through a PadDrag. In the background or paused, frames last no time and come slowly.
void RunWindowLoop(GameHost& host, Platform::Window& window, const WindowLoopOptions& options);

}  // namespace Swishfall::App

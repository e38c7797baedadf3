/*
 * Runs the game in a window, one pass of the loop per frame: pump events, pass the focus on, feed
 * the pad, run the engine, present, then wait until the next frame is due. The engine gets the
 * real time since the last pass, or zero while suspended. If a file is given, the window's
 * settings are written after a full-screen toggle and again once the loop ends.
 */
#include "app/WindowLoop.h"

#include <algorithm>
#include <string>

#include "app/DesktopControls.h"
#include "app/GameHost.h"
#include "app/PadDrag.h"
#include "app/WindowSettingsFile.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Window.h"
#include "platform/ui/Frontend.h"

namespace Swishfall::App {

namespace {

// How often a window in the background, or paused, looks at its events: it draws nothing new.
constexpr double BACKGROUND_FRAMES_PER_SECOND = 10.0;

void SaveWindowSettings(const std::filesystem::path& file, const Platform::Window& window) {
    std::string error;
    if (!WriteWindowSettings(file, window.Settings(), error)) {
        Platform::Log::Warning("The window's size and place are not remembered: " + error);
    }
}

}  // namespace

void RunWindowLoop(GameHost& host, Platform::Window& window, const WindowLoopOptions& options) {
    const std::filesystem::path& settingsFile = options.SettingsFile;
    const std::optional<int>& frames = options.Frames;
    Platform::Engine& engine = host.Engine();
    DesktopControls& desktop = host.Desktop();
    // The callback holds references to the window and to the caller's options, so it is cleared
    // below before this function returns.
    desktop.SetFullscreenToggle([&window, &settingsFile] {
        window.SetFullscreen(!window.IsFullscreen());
        if (!settingsFile.empty()) {
            SaveWindowSettings(settingsFile, window);
        }
    });
    PadDrag pad(engine, host.Frontend().Events(),
                host.Session().Root().GameConfig().PlayerInputSensitivity());
    double last = window.Seconds();
    double deadline = last;
    for (int frame = 0; !frames || frame < *frames; ++frame) {
        if (!window.PumpEvents() || desktop.QuitRequested()) {
            break;
        }
        desktop.SetFocused(window.InForeground());
        const bool suspended = desktop.Suspended();
        const double now = window.Seconds();
        if (options.OnFrame) {
            options.OnFrame(now);
        }
        const double seconds = now - last;
        // Moved on in suspended passes too, so that the time spent there does not reach the game
        // as one long step on resuming.
        last = now;
        if (!suspended) {
            pad.Feed(window.Pad(), window.PointerHeld(), static_cast<float>(seconds));
        }
        engine.RunFrame(suspended ? 0.0 : seconds);
        if (!window.IsMinimized()) {
            window.Present();
        }
        const int target = engine.GetTime().TargetFrameRate;
        double period = 0.0;
        // Comes first because a minimized window skips Present, which then cannot pace the loop.
        if (suspended || window.IsMinimized()) {
            period = 1.0 / BACKGROUND_FRAMES_PER_SECOND;
        } else if (target > 0) {
            period = 1.0 / target;
        } else if (!window.PacedByDisplay()) {
            period = 1.0 / window.RefreshRate();
        }
        // With a period of 0.1 s and the last deadline at 5.0, a clock at 5.35 gives max(5.1,
        // 5.25) = 5.25. That is already past but only one period behind, so a long stall is not
        // followed by a burst of catch-up frames.
        if (period > 0.0) {
            // Deadlines a period apart, so that sleeping late once does not make every later frame late.
            deadline = std::max(deadline + period, window.Seconds() - period);
            window.SleepUntil(deadline);
        } else {
            deadline = window.Seconds();
        }
    }
    desktop.SetFullscreenToggle({});
    if (!settingsFile.empty()) {
        SaveWindowSettings(settingsFile, window);
    }
}

}  // namespace Swishfall::App

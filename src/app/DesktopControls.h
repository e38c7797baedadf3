#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/render/WindowEvents.h"

namespace Platform {
class Engine;
class IAudioOutput;
namespace UI {
class NoticePresenter;
class UIEventSystem;
}  // namespace UI
}  // namespace Platform

namespace Swishfall::Services {
class GUIFactory;
}

namespace Swishfall::UI::Views {
class QuitPopupView;
}

namespace Swishfall::App {

// What the desktop keys do once no button on the screen has taken them: the back key on the menu asks to
// quit, F11 and Alt+Enter switch full screen, F12 saves a screenshot into the data directory, a gamepad's
// Start pauses. It also holds the game still while the window is in the background. The window and the
// automation driver reach it alike, through the UI event system's keys.
class DesktopControls {
public:
    struct Parts {
        Platform::Engine* Engine = nullptr;
        Platform::UI::UIEventSystem* Events = nullptr;
        Platform::IAudioOutput* Audio = nullptr;
        Platform::UI::NoticePresenter* Notice = nullptr;
        Services::GUIFactory* Gui = nullptr;
        std::filesystem::path DataDirectory;
        // Whether the menu is the screen on top, where the back key asks to quit.
        std::function<bool()> OnMenu;
    };

    explicit DesktopControls(Parts parts);
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // The window's full-screen switch; without one F11 only logs that there is no window.
    void SetFullscreenToggle(std::function<void()> toggle) { _toggleFullscreen = std::move(toggle); }

    // The window went to the background (or was minimised) and came back. While away, or paused by the
    // player, the game stands still: its frames last no time, and the sound pauses.
    void SetFocused(bool focused);
    void TogglePause();
    bool Suspended() const { return !_focused || _paused; }
    bool Paused() const { return _paused; }

    bool QuitRequested() const { return _quit; }
    bool QuitQuestionShown() const;

    // Saves the frame as it is now; the path written, or empty with `error` set.
    std::filesystem::path SaveScreenshot(std::string& error);

private:
    void OnKey(Platform::KeyCode key);
    void AskToQuit();
    void ApplySuspension();
    void ShowPauseMark(bool show);

    Parts _parts;
    int _listener = 0;
    std::function<void()> _toggleFullscreen;
    Platform::ComponentHandle<UI::Views::QuitPopupView> _quitPopup;
    bool _focused = true;
    bool _paused = false;
    bool _audioPaused = false;
    bool _quit = false;
    // The mark drawn over the frame while the player has paused; 0 while it is not.
    int _pauseMark = 0;
};

}  // namespace Swishfall::App

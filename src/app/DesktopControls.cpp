#include "app/DesktopControls.h"

#include <array>
#include <cstdio>
#include <memory>
#include <system_error>

#include "meta/gui/GUIFactory.h"
#include "meta/text/StringTable.h"
#include "platform/audio/IAudioOutput.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Display.h"
#include "platform/ui/NoticePresenter.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/screens/menu/QuitPopupView.h"

namespace Swishfall::App {

namespace {

// "swishfall-2026-12-25-013005.png", with "-2", "-3", ... for more in the same second; never one that is
// there already.
std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder, Platform::DateTime now) {
    std::array<char, 64> stem{};
    std::snprintf(stem.data(), stem.size(), "swishfall-%04d-%02d-%02d-%02d%02d%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    for (int n = 1;; ++n) {
        std::filesystem::path path =
            folder / (std::string(stem.data()) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored)) {
            return path;
        }
    }
}

}  // namespace

DesktopControls::DesktopControls(Parts parts) : _parts(std::move(parts)) {
    _listener = _parts.Events->OnUnansweredKey.AddListener([this](Platform::KeyCode key) { OnKey(key); });
}

DesktopControls::~DesktopControls() {
    _parts.Events->OnUnansweredKey.RemoveListener(_listener);
    if (_audioPaused && _parts.Audio != nullptr) {
        _parts.Audio->SetPaused(false);
    }
}

void DesktopControls::OnKey(Platform::KeyCode key) {
    switch (key) {
        case Platform::KeyCode::Escape:
        case Platform::KeyCode::Back:
            if (!QuitQuestionShown() && _parts.OnMenu && _parts.OnMenu()) {
                AskToQuit();
            }
            break;
        case Platform::KeyCode::F11:
        case Platform::KeyCode::Fullscreen:
            if (_toggleFullscreen) {
                _toggleFullscreen();
            } else {
                Platform::Log::Info("There is no window to show full screen");
            }
            break;
        case Platform::KeyCode::F12: {
            std::string error;
            const std::filesystem::path path = SaveScreenshot(error);
            if (path.empty()) {
                Platform::Log::Error("The screenshot could not be saved: " + error);
            }
            break;
        }
        case Platform::KeyCode::Pause:
            TogglePause();
            break;
        default:
            break;
    }
}

bool DesktopControls::QuitQuestionShown() const {
    return _quitPopup.IsAlive();
}

void DesktopControls::AskToQuit() {
    auto& popup = _parts.Gui->CreateView<UI::Views::QuitPopupView>();
    _quitPopup = popup;
    auto close = [this] {
        if (auto* open = _quitPopup.Get()) {
            open->DestroyInstance();
        }
        _quitPopup.Reset();
    };
    popup.Initialize(std::make_shared<UI::ViewModels::QuitPopupViewModel>(
        [this, close] {
            close();
            Platform::Log::Info("Quitting at the player's request");
            _quit = true;
        },
        close));
}

std::filesystem::path DesktopControls::SaveScreenshot(std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(_parts.DataDirectory, made);
    const std::filesystem::path path =
        FreeScreenshotPath(_parts.DataDirectory, _parts.Engine->WallClock().Now());
    if (!Platform::Screenshot(path, &error)) {
        return {};
    }
    Platform::Log::Info("Screenshot saved to " + path.string());
    if (_parts.Notice != nullptr) {
        _parts.Notice->Show(Meta::Text::Tr("截图已保存"), path.filename().string());
    }
    return path;
}

void DesktopControls::SetFocused(bool focused) {
    _focused = focused;
    ApplySuspension();
}

void DesktopControls::TogglePause() {
    _paused = !_paused;
    Platform::Log::Info(_paused ? "Paused" : "Resumed");
    ApplySuspension();
}

void DesktopControls::ApplySuspension() {
    const bool suspend = Suspended();
    if (_parts.Audio != nullptr && suspend != _audioPaused) {
        _parts.Audio->SetPaused(suspend);
        _audioPaused = suspend;
    }
}

}  // namespace Swishfall::App

/*
 * Turns key presses the UI left unanswered into desktop actions, and folds window focus and the
 * player's own pause into one suspended state. The constructor subscribes to the event system and
 * the destructor unsubscribes, so the event system and the audio output handed in must outlive the
 * object. Both SetFocused and TogglePause end in ApplySuspension, which touches the sound only
 * when the combined state changes. A confirmed quit merely raises a flag that is read through
 * QuitRequested.
 */
#include "app/DesktopControls.h"

#include <array>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "meta/gui/GUIFactory.h"
#include "meta/text/StringTable.h"
#include "platform/audio/IAudioOutput.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Painter.h"
#include "platform/ui/NoticePresenter.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/screens/menu/QuitPopupView.h"

namespace Swishfall::App {

namespace {

constexpr int PAUSE_MARK_ORDER = 100000;

// "swishfall-2026-12-25-013005.png", with "-2", "-3", ... for more in the same second; never one that is
// there already.
std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder, Platform::DateTime now) {
    std::array<char, 64> stem{};
    std::snprintf(stem.data(), stem.size(), "swishfall-%04d-%02d-%02d-%02d%02d%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    for (int n = 1;; ++n) {
        std::filesystem::path path =
            folder / (std::string(stem.data()) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
        // With an error code, exists() answers false when it cannot tell, so the name is taken as
        // free and any trouble shows up when the picture is written, not as an exception here.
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
    // The overlay is held by the display, so it would stay on the frame, with no one left to
    // remove it, if the player had paused.
    ShowPauseMark(false);
    _parts.Events->OnUnansweredKey.RemoveListener(_listener);
    // Resumes only a pause that ApplySuspension made.
    if (_audioPaused && _parts.Audio != nullptr) {
        _parts.Audio->SetPaused(false);
    }
}

void DesktopControls::OnKey(Platform::KeyCode key) {
    switch (key) {
        case Platform::KeyCode::Escape:
        case Platform::KeyCode::Back:
            // An open question stops a second press from stacking another popup and losing the
            // handle to the first.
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
    // Asks the handle and not a flag, so the key works again once the popup is gone, however it
    // was closed.
    return _quitPopup.IsAlive();
}

void DesktopControls::AskToQuit() {
    auto& popup = _parts.Gui->CreateView<UI::Views::QuitPopupView>();
    _quitPopup = popup;
    // Shared by both answers. It is copied into the popup's callbacks and looks the view up
    // through the handle, so a view already gone is skipped.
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
    // A failure here is not reported by itself; Screenshot then has no folder to write to, and its
    // error text reaches the caller.
    std::filesystem::create_directories(_parts.DataDirectory, made);
    std::filesystem::path path = FreeScreenshotPath(_parts.DataDirectory, _parts.Engine->WallClock().Now());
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
    ShowPauseMark(_paused);
    ApplySuspension();
}

void DesktopControls::ShowPauseMark(bool show) {
    Platform::Display* display = Platform::Display::TryCurrent();
    // A nonzero _pauseMark is the overlay's id, so asking for the state already in force does
    // nothing.
    if (display == nullptr || show == (_pauseMark != 0)) {
        return;
    }
    if (!show) {
        display->RemoveOverlay(std::exchange(_pauseMark, 0));
        return;
    }
    // Over everything: the frame dims and two bars say it waits, in no language in particular.
    _pauseMark = display->AddOverlay(PAUSE_MARK_ORDER, [](Platform::Bitmap& frame) {
        Platform::Painter painter(frame);
        const auto w = static_cast<float>(frame.Width());
        const auto h = static_cast<float>(frame.Height());
        painter.FillRect({0.0F, 0.0F, w, h},
                         Platform::Paint::Solid(Platform::Color(0.0F, 0.0F, 0.0F, 0.45F)));
        // Both sizes come from the width, so the bars keep their shape in any window. At a width
        // of 1000 the centres lie at 445 and 555, and half-widths of 30 leave a gap of 50.
        const Platform::Vector2 half{0.03F * w, 0.08F * w};
        Platform::ShapeStyle bar;
        bar.Fill = Platform::Paint::Solid(Platform::Color::White());
        for (const float side : {-1.0F, 1.0F}) {
            painter.FillRoundedRect({0.5F * w + side * 0.055F * w, 0.5F * h}, half, 0.3F * half.x, 0.0F, bar);
        }
    });
}

void DesktopControls::ApplySuspension() {
    const bool suspend = Suspended();
    // Focus lost while paused changes nothing here, and focus regained leaves the sound paused
    // until the player resumes too.
    if (_parts.Audio != nullptr && suspend != _audioPaused) {
        _parts.Audio->SetPaused(suspend);
        _audioPaused = suspend;
    }
}

}  // namespace Swishfall::App

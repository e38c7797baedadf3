/*
 * Composes a frame by having the scene renderer draw into one bitmap and then running the overlay
 * callbacks over it in ascending order. A draw-phase hook does this when per-frame rendering is
 * on, and a screenshot calls the same render directly, so it counts as a rendered frame too. The
 * constructor registers the display in a global pointer, through which the screenshot finds it.
 */
#include "platform/render/Display.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {
Display* g_display = nullptr;
}  // namespace

Display::Display(Engine& engine, int width, int height) : _engine(engine) {
    // Thrown before the pointer is set; a constructor that throws runs no destructor, so the first
    // display stays registered.
    if (g_display != nullptr) {
        throw std::logic_error("Only one Display may live at a time");
    }
    g_display = this;
    Resize(width, height);
    _hook = _engine.AddPhaseHook(FramePhase::Draw, [this] {
        if (_everyFrame) {
            Render();
        }
    });
}

Display::~Display() {
    // The hook captures this object, so it must not outlive it.
    _engine.RemovePhaseHook(_hook);
    g_display = nullptr;
}

Display* Display::TryCurrent() {
    return g_display;
}

void Display::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != _frame.Width() || height != _frame.Height()) {
        _frame.Resize(width, height, PackPixel(0, 0, 0));
    }
    _engine.GetInput().SetScreenSize(width, height);
}

Display::OverlayId Display::AddOverlay(int order, std::function<void(Bitmap&)> draw) {
    const OverlayId id = _nextOverlay++;
    Overlay overlay{id, order, std::move(draw)};
    // A new overlay goes after those of equal order, so equals draw in the order added: 5 into 1,
    // 5, 9 lands at index 2.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const Overlay& existing) { return o < existing.Order; });
    _overlays.insert(at, std::move(overlay));
    return id;
}

void Display::RemoveOverlay(OverlayId id) {
    std::erase_if(_overlays, [id](const Overlay& o) { return o.Id == id; });
}

void Display::Render() {
    _world.Render(_engine, _frame);
    // A copy, so an overlay may add or remove overlays while drawing.
    const std::vector<Overlay> overlays = _overlays;
    for (const Overlay& overlay : overlays) {
        overlay.Draw(_frame);
    }
    ++_framesRendered;
}

bool Screenshot(const std::filesystem::path& path, std::string* error) {
    std::string reason;
    Display* display = Display::TryCurrent();
    if (display == nullptr) {
        reason = "no display to take a screenshot of";
    } else {
        display->Render();
        if (display->Frame().SavePng(path, reason)) {
            return true;
        }
    }
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

}  // namespace Platform

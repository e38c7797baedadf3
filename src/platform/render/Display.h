#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/SceneRenderer.h"

namespace Platform {

class Engine;

// The picture of one frame: the world, then the overlays (the UI canvases, the advert stand-ins) in their
// order, into one frame buffer of the game's screen size. The window shows it every frame; headless runs
// render it only when a screenshot asks, so a run without pictures does no drawing at all. One at a time;
// the engine must outlive it.
class Display {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    explicit Display(Engine& engine, int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    static Display* TryCurrent();

    int Width() const { return _frame.Width(); }
    int Height() const { return _frame.Height(); }
    // Also tells the engine's input the new screen size.
    void Resize(int width, int height);

    // In the loop's draw phase; off by default.
    bool RenderEveryFrame() const { return _everyFrame; }
    void SetRenderEveryFrame(bool on) { _everyFrame = on; }

    using OverlayId = int;
    // Draws after the world; lower orders first.
    OverlayId AddOverlay(int order, std::function<void(Bitmap&)> draw);
    void RemoveOverlay(OverlayId id);

    // Draws the current state into the frame buffer now.
    void Render();
    const Bitmap& Frame() const { return _frame; }
    int FramesRendered() const { return _framesRendered; }
    SceneRenderer& World() { return _world; }

private:
    struct Overlay {
        OverlayId Id;
        int Order;
        std::function<void(Bitmap&)> Draw;
    };

    Engine& _engine;
    Bitmap _frame;
    SceneRenderer _world;
    std::vector<Overlay> _overlays;
    OverlayId _nextOverlay = 1;
    bool _everyFrame = false;
    int _framesRendered = 0;
    int _hook = 0;
};

// Renders the current state of the live display and writes it as a PNG; false with the reason when there
// is no display or the file cannot be written.
bool Screenshot(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace Platform

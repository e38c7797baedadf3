/*
 * Runs one SDL window from start to teardown: it opens it, turns SDL's events into input, and
 * shows frames drawn on the CPU. PumpEvents sends pointer presses and moves to the current
 * Engine's input, while keys, text and the wheel go to the event sink; Pad is polled separately
 * and reads the state that the last pump left. Viewport is the centre of it all: the largest 9:16
 * rectangle in the drawable area sets the Display's size, the place where Present copies the
 * frame, and the origin for ToScreen. Open must succeed before the window can show or report
 * anything, and Impl's destructor releases what was acquired.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Display.h"
#include "platform/render/GpuDevice.h"

namespace Platform {

namespace {
constexpr int ASPECT_W = 9;
constexpr int ASPECT_H = 16;
constexpr int DEFAULT_REFRESH_RATE = 60;
// SDL's axes run from -32768 to 32767, so a stick pushed fully to the negative side divides to
// slightly below -1; Pad clamps that away.
constexpr float AXIS_RANGE = 32767.0F;

// Keys that mean the same whichever way they were typed; nullopt for a key the game does not use. A held
// key repeats only where repeating means something (deleting text).
std::optional<KeyCode> KeyOf(const SDL_KeyboardEvent& key) {
    if (key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        return KeyCode::Back;
    }
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt with either Enter key asks for full screen, so the sink never sees that press as
            // Return.
            return (key.keysym.mod & KMOD_ALT) != 0 ? KeyCode::Fullscreen : KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_TAB:
            return (key.keysym.mod & KMOD_SHIFT) != 0 ? KeyCode::BackTab : KeyCode::Tab;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return std::nullopt;
    }
}

// PumpEvents asks this only for key events that SDL marks as repeats. Left and Right repeat, so a
// held key walks along; Up and Down do not, and holding Return gives a single OnKey.
bool Repeats(KeyCode key) {
    return key == KeyCode::Backspace || key == KeyCode::Delete || key == KeyCode::Left ||
           key == KeyCode::Right;
}

// Whether a window at this rectangle would show its middle on some display.
bool OnSomeDisplay(int x, int y, int w, int h) {
    // Testing the middle rejects a window that would be mostly out of reach. At x = 1900 and 540
    // wide, beside a single display 1920 wide, the middle lies at 2170, so Open centres the window
    // instead.
    const SDL_Point middle{x + w / 2, y + h / 2};
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Owns each SDL object the window uses, along with the pointer, focus and text-input state that
// PumpEvents and the queries share. The Started flags record which subsystems were really
// initialised, so that only those are quit.
struct Window::Impl {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Texture = nullptr;
    int TextureWidth = 0;
    int TextureHeight = 0;
    bool VideoStarted = false;
    bool ControllersStarted = false;
    bool Vsync = false;
    Uint64 StartCounter = 0;
    // Not owned: the destructor leaves it alone, so the sink has to outlive its use by PumpEvents.
    IWindowEventSink* Sink = nullptr;
    // At most one of MouseDown and FingerDown is set, because a press by either is refused while
    // the other holds. Finger means something only while FingerDown is true.
    bool MouseDown = false;
    bool FingerDown = false;
    SDL_FingerID Finger = 0;
    bool TextInput = false;
    bool Focused = true;
    bool Minimized = false;
    // The windowed size and position, kept while full screen.
    WindowSettings Windowed;
    std::vector<SDL_GameController*> Controllers;

    // The order matters: a texture belongs to its renderer and the renderer to its window, so they
    // go in that order, and the video subsystem they all rest on is quit last. It also cleans up
    // after an Open that failed partway.
    ~Impl() {
        if (TextInput) {
            SDL_StopTextInput();
        }
        for (SDL_GameController* controller : Controllers) {
            SDL_GameControllerClose(controller);
        }
        if (ControllersStarted) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
        if (Texture != nullptr) {
            SDL_DestroyTexture(Texture);
        }
        if (Renderer != nullptr) {
            SDL_DestroyRenderer(Renderer);
        }
        if (Window != nullptr) {
            SDL_DestroyWindow(Window);
        }
        if (VideoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Drawable pixels: the renderer's output, more than the window's points on a HiDPI screen.
    void DrawableSize(int& w, int& h) const {
        if (Renderer == nullptr || SDL_GetRendererOutputSize(Renderer, &w, &h) != 0) {
            SDL_GetWindowSize(Window, &w, &h);
        }
    }

    // Drawable pixels per window point, on each axis.
    void PixelsPerPoint(float& sx, float& sy) const {
        int pw = 0;
        int ph = 0;
        int ww = 0;
        int wh = 0;
        DrawableSize(pw, ph);
        SDL_GetWindowSize(Window, &ww, &wh);
        sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0F;
        sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0F;
    }

    // Does nothing while the window is full screen, minimized or maximized, so Windowed keeps the
    // last ordinary rectangle. SetFullscreen restores from it and Settings reports it.
    void RememberWindowed() {
        if (Window == nullptr || (SDL_GetWindowFlags(Window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED |
                                                                SDL_WINDOW_MAXIMIZED)) != 0) {
            return;
        }
        int x = 0;
        int y = 0;
        SDL_GetWindowSize(Window, &Windowed.Width, &Windowed.Height);
        SDL_GetWindowPosition(Window, &x, &y);
        Windowed.X = x;
        Windowed.Y = y;
    }

    // Keeps the current Display at the viewport's size so that a frame is copied without scaling.
    // An empty viewport is skipped, leaving the Display at its last usable size, and having no
    // Display at all is allowed.
    void ResizeDisplay(const RectI& viewport) const {
        if (Display* display = Display::TryCurrent(); display != nullptr && !viewport.Empty()) {
            display->Resize(viewport.Width(), viewport.Height());
        }
    }
};

Window::Window() : _impl(std::make_unique<Impl>()) {}
Window::~Window() = default;

bool Window::Open(const std::string& title, int width, int height, std::string& error) {
    return Open(title, WindowSettings{width, height, false, std::nullopt, std::nullopt}, error);
}

// Hints are set before the window and renderer are created, since SDL reads the driver choice at
// that point. On failure the subsystems stay started and flagged, and the destructor quits them.
bool Window::Open(const std::string& title, const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _impl->VideoStarted = true;
    // A gamepad is welcome but never needed.
    _impl->ControllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Touch arrives as finger events; the mouse copies SDL makes of them would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The frame is drawn at the letterbox's size, so scaling happens only between a resize and the next
    // frame.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Frames are drawn on the CPU; a GPU only scales and shows them, in step with the display. Without
    // one, OpenGL would be a software rasterizer doing the same blit for some 60 MB and 50 ms more, so SDL's
    // own software path is taken (its environment variables still choose otherwise).
    if (!HasGpuDevice()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const int width = std::clamp(settings.Width, MIN_WIDTH, MAX_SIDE);
    const int height = std::clamp(settings.Height, MIN_HEIGHT, MAX_SIDE);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    // A stored position counts only when both coordinates are present and the window would still
    // be reachable; a display may have been unplugged since it was saved. Otherwise SDL centres
    // the window.
    if (settings.X && settings.Y && OnSomeDisplay(*settings.X, *settings.Y, width, height)) {
        x = *settings.X;
        y = *settings.Y;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Filled in before the window exists, because a window opened full screen makes
    // RememberWindowed return early. Without this, leaving full screen later would have no size to
    // go back to.
    _impl->Windowed = {width, height, false, settings.X, settings.Y};
    _impl->Window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (_impl->Window == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_impl->Window, MIN_WIDTH, MIN_HEIGHT);
    _impl->Renderer = SDL_CreateRenderer(_impl->Window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (_impl->Renderer == nullptr) {
        _impl->Renderer = SDL_CreateRenderer(_impl->Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_impl->Renderer == nullptr) {
        error = SDL_GetError();
        // Window goes back to null so that IsOpen stays false and the other methods take their
        // paths for a closed window.
        SDL_DestroyWindow(_impl->Window);
        _impl->Window = nullptr;
        return false;
    }
    SDL_RendererInfo info;
    // The software renderer takes the flag and still returns at once; only a real driver waits.
    const std::string driver = VideoDriver();
    // VideoDriver answers with an empty string until Window is set, so it is asked only now. All
    // conditions must hold before PacedByDisplay tells a caller that Present waits for the
    // display.
    _impl->Vsync = SDL_GetRendererInfo(_impl->Renderer, &info) == 0 &&
                   (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::strcmp(info.name, "software") != 0 &&
                   driver != "dummy" && driver != "offscreen";
    // SDL may have text input on once video starts, while TextInput begins as false. Switching it
    // off here makes the two agree; StopTextInput relies on the flag and would otherwise do
    // nothing.
    SDL_StopTextInput();
    _impl->RememberWindowed();
    _impl->StartCounter = SDL_GetPerformanceCounter();
    // This comes after the renderer is made, because Viewport measures the renderer's output and
    // would otherwise fall back to window points.
    _impl->ResizeDisplay(Viewport());
    return true;
}

void Window::SetIcon(const Bitmap& icon) {
    if (_impl->Window == nullptr || icon.Empty()) {
        return;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, icon.Width(), icon.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < icon.Height(); ++y) {
        // The pitch counts bytes and may exceed width times four, so the row's start is found on a
        // byte pointer before it is cast to 32-bit pixels.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const Pixel* in = icon.Row(y);
        for (int x = 0; x < icon.Width(); ++x) {
            out[x] = StraightAlpha(in[x]);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_SetWindowIcon(_impl->Window, surface);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(surface);
}

bool Window::IsOpen() const {
    return _impl->Window != nullptr;
}

void Window::SetEventSink(IWindowEventSink* sink) {
    _impl->Sink = sink;
}

// Fits by width first and by height when that is too tall. For 1920x1080, the width would need a
// height of 3413, so the height stays 1080 and the width becomes 607, giving {656, 0, 1263, 1080}.
// For 1080x2400 the width fits, with a height of 1920 and bars of 240 above and below. Edges X1
// and Y1 are exclusive, and a closed window gives an empty rectangle.
RectI Window::Viewport() const {
    if (_impl->Window == nullptr) {
        return {};
    }
    int w = 0;
    int h = 0;
    _impl->DrawableSize(w, h);
    int vw = w;
    int vh = w * ASPECT_H / ASPECT_W;
    if (vh > h) {
        vh = h;
        vw = h * ASPECT_W / ASPECT_H;
    }
    const int x = (w - vw) / 2;
    const int y = (h - vh) / 2;
    return {x, y, x + vw, y + vh};
}

// Converts window points to screen coordinates whose origin is the viewport's lower left corner,
// with y up. The half pixel aims at pixel centres: in a viewport {656, 0, 1263, 1080} at density
// 1, the point (656, 0) becomes (0.5, 1079.5). The result is clamped even when the point lies in
// the bars, and the return value tells whether it was inside; presses use that answer, while moves
// and releases ignore it.
bool Window::ToScreen(int windowX, int windowY, Vector2& screen) const {
    const RectI vp = Viewport();
    float sx = 1.0F;
    float sy = 1.0F;
    if (_impl->Window != nullptr) {
        _impl->PixelsPerPoint(sx, sy);
    }
    const int px = static_cast<int>(std::floor(static_cast<float>(windowX) * sx));
    const int py = static_cast<int>(std::floor(static_cast<float>(windowY) * sy));
    screen = {static_cast<float>(px - vp.X0) + 0.5F, static_cast<float>(vp.Y1 - py) - 0.5F};
    screen.x = std::clamp(screen.x, 0.0F, static_cast<float>(vp.Width()));
    screen.y = std::clamp(screen.y, 0.0F, static_cast<float>(vp.Height()));
    return px >= vp.X0 && px < vp.X1 && py >= vp.Y0 && py < vp.Y1;
}

// Drains SDL's whole queue and returns false once a quit event was among it; the remaining events
// are still handled. Engine and sink are looked up once, at the start, and either may be null, in
// which case their events are dropped.
bool Window::PumpEvents() {
    SDL_Event event;
    bool keepOpen = true;
    Engine* engine = Engine::TryCurrent();
    IWindowEventSink* sink = _impl->Sink;
    // Reports whether the press was accepted. One that lands in the bars is refused, so FingerDown
    // stays false and the rest of that touch is ignored.
    auto pointerDown = [&](int x, int y, int finger) {
        Vector2 p;
        if (engine != nullptr && ToScreen(x, y, p)) {
            engine->GetInput().PointerDown(p, finger);
            return true;
        }
        return false;
    };
    auto pointerMove = [&](int x, int y) {
        Vector2 p;
        ToScreen(x, y, p);
        if (engine != nullptr) {
            engine->GetInput().PointerMove(p);
        }
    };
    // The position is updated first so that the release happens where the finger left the screen,
    // not at the last motion event.
    auto pointerUp = [&](int x, int y) {
        pointerMove(x, y);
        if (engine != nullptr) {
            engine->GetInput().PointerUp();
        }
    };
    // Finger positions are shares of the window; in points, as the mouse's.
    auto fingerPoint = [&](float fx, float fy, int& x, int& y) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(_impl->Window, &w, &h);
        x = static_cast<int>(fx * static_cast<float>(w));
        y = static_cast<int>(fy * static_cast<float>(h));
    };
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                keepOpen = false;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        _impl->ResizeDisplay(Viewport());
                        _impl->RememberWindowed();
                        break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        // Another display may have another pixel density at the same size in points.
                        _impl->ResizeDisplay(Viewport());
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        _impl->RememberWindowed();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        _impl->Focused = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        _impl->Focused = false;
                        break;
                    // A hidden window counts as minimized too, so InForeground is false for it.
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        _impl->Minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        _impl->Minimized = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL derives from touch are dropped here as well as by the
                // hint, so a finger cannot press twice if the hint is overridden.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    MouseDown(event.button.x, event.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    MouseMove(event.motion.x, event.motion.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    MouseUp(event.button.x, event.button.y);
                }
                break;
            case SDL_FINGERDOWN: {
                if (_impl->FingerDown || _impl->MouseDown) {
                    break;  // the first finger is the pointer; the others are ignored
                }
                int x = 0;
                int y = 0;
                fingerPoint(event.tfinger.x, event.tfinger.y, x, y);
                _impl->Finger = event.tfinger.fingerId;
                _impl->FingerDown = pointerDown(x, y, 0);
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Passes over fingers other than the tracked one, and any touch whose press was
                // refused. The release of a second finger therefore never ends the first one's
                // drag.
                if (!_impl->FingerDown || event.tfinger.fingerId != _impl->Finger) {
                    break;
                }
                int x = 0;
                int y = 0;
                fingerPoint(event.tfinger.x, event.tfinger.y, x, y);
                if (event.type == SDL_FINGERUP) {
                    _impl->FingerDown = false;
                    pointerUp(x, y);
                } else {
                    pointerMove(x, y);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                if (sink != nullptr) {
                    int mx = 0;
                    int my = 0;
                    // The pointer's position is queried because the code needs it in window points
                    // for ToScreen. The inside test is ignored: a wheel turn over the bars still
                    // reaches the sink, at the nearest edge.
                    SDL_GetMouseState(&mx, &my);
                    Vector2 p;
                    ToScreen(mx, my, p);
                    const float dy = event.wheel.preciseY;
                    // With a flipped direction SDL reports the opposite sign, so it is turned back
                    // and the sink sees one convention.
                    sink->OnWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -dy : dy, p);
                }
                break;
            case SDL_TEXTINPUT:
                if (sink != nullptr) {
                    sink->OnTextInput(event.text.text);
                }
                break;
            case SDL_TEXTEDITING:
                if (sink != nullptr) {
                    sink->OnTextEditing(event.edit.text);
                }
                break;
            case SDL_KEYDOWN:
                if (const std::optional<KeyCode> key = KeyOf(event.key);
                    key && sink != nullptr && (event.key.repeat == 0 || Repeats(*key))) {
                    sink->OnKey(*key);
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // In this event `which` is a device index, as SDL_GameControllerOpen expects; in
                // the removal event below it is an instance id. Comparing the two kinds would
                // close the wrong pad.
                if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                    _impl->Controllers.push_back(controller);
                    Log::Info(std::string("Gamepad connected: ") +
                              (SDL_GameControllerName(controller) != nullptr
                                   ? SDL_GameControllerName(controller)
                                   : "unnamed"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                std::erase_if(_impl->Controllers, [&](SDL_GameController* controller) {
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) !=
                        event.cdevice.which) {
                        return false;
                    }
                    // The list owns the handles, so each is closed before its entry is erased. A
                    // device that never opened matches nothing here.
                    SDL_GameControllerClose(controller);
                    return true;
                });
                break;
            // Buttons become the same key codes as the keyboard's, so the sink needs no gamepad
            // handling. Each press gives one OnKey, with no repeat while the button is held.
            case SDL_CONTROLLERBUTTONDOWN:
                switch (event.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_A:
                        if (sink != nullptr) {
                            sink->OnKey(KeyCode::Space);
                        }
                        break;
                    case SDL_CONTROLLER_BUTTON_B:
                        if (sink != nullptr) {
                            sink->OnKey(KeyCode::Back);
                        }
                        break;
                    case SDL_CONTROLLER_BUTTON_START:
                        if (sink != nullptr) {
                            sink->OnKey(KeyCode::Pause);
                        }
                        break;
                    // The D-pad moves the focus as the arrow keys do; the stick aims.
                    case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                        if (sink != nullptr) {
                            const auto b = event.cbutton.button;
                            sink->OnKey(b == SDL_CONTROLLER_BUTTON_DPAD_UP     ? KeyCode::Up
                                        : b == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? KeyCode::Down
                                        : b == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? KeyCode::Left
                                                                               : KeyCode::Right);
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return keepOpen;
}

// A snapshot of held keys and stick, as opposed to the single presses sent to OnKey. During text
// input it stays at rest, so that arrow keys moving a caret do not steer as well.
PadState Window::Pad() const {
    PadState pad;
    if (_impl->TextInput || _impl->Window == nullptr) {
        return pad;
    }
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    pad.Left = keys[SDL_SCANCODE_LEFT] != 0;
    pad.Right = keys[SDL_SCANCODE_RIGHT] != 0;
    pad.Up = keys[SDL_SCANCODE_UP] != 0;
    pad.Down = keys[SDL_SCANCODE_DOWN] != 0;
    // The most deflected stick of any pad plugged in.
    for (SDL_GameController* controller : _impl->Controllers) {
        const Vector2 stick{
            static_cast<float>(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)) / AXIS_RANGE,
            -static_cast<float>(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)) /
                AXIS_RANGE};
        // Squared lengths order the sticks just as lengths would, without a root. On a tie the
        // earlier pad wins, and no dead zone is applied, so a slight drift shows up in the result.
        if (stick.SqrMagnitude() > pad.Stick.SqrMagnitude()) {
            pad.Stick = {std::clamp(stick.x, -1.0F, 1.0F), std::clamp(stick.y, -1.0F, 1.0F)};
        }
    }
    return pad;
}

int Window::GamepadCount() const {
    return static_cast<int>(_impl->Controllers.size());
}

bool Window::PointerHeld() const {
    return _impl->MouseDown || _impl->FingerDown;
}

// Takes a press only when no pointer is held, an engine exists and the point is inside the
// viewport. Refused presses leave the flag unset, so MouseMove and MouseUp ignore the rest of that
// drag.
void Window::MouseDown(int windowX, int windowY) {
    Engine* engine = Engine::TryCurrent();
    Vector2 p;
    if (_impl->FingerDown || _impl->MouseDown || engine == nullptr || !ToScreen(windowX, windowY, p)) {
        return;
    }
    engine->GetInput().PointerDown(p, 0);
    _impl->MouseDown = true;
}

void Window::MouseMove(int windowX, int windowY) {
    Engine* engine = Engine::TryCurrent();
    if (!_impl->MouseDown || engine == nullptr) {
        return;
    }
    Vector2 p;
    // The inside test is ignored on purpose: a drag that leaves the viewport goes on at its edge,
    // since ToScreen clamps the point.
    ToScreen(windowX, windowY, p);
    engine->GetInput().PointerMove(p);
}

void Window::MouseUp(int windowX, int windowY) {
    if (!_impl->MouseDown) {
        return;
    }
    // The move must come before the flag is cleared, because MouseMove returns early without it
    // and the release would happen at a stale position. The flag is cleared even if the engine has
    // gone, so later presses are not blocked.
    MouseMove(windowX, windowY);
    _impl->MouseDown = false;
    if (Engine* engine = Engine::TryCurrent()) {
        engine->GetInput().PointerUp();
    }
}

bool Window::InForeground() const {
    return _impl->Window != nullptr && _impl->Focused && !_impl->Minimized;
}

bool Window::IsMinimized() const {
    return _impl->Minimized;
}

bool Window::IsFullscreen() const {
    // SDL's desktop full-screen flag contains the bit tested here, so both kinds of full screen
    // count.
    return _impl->Window != nullptr && (SDL_GetWindowFlags(_impl->Window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (_impl->Window == nullptr || fullscreen == IsFullscreen()) {
        return;
    }
    // Saves the rectangle on the way in. On the way out the window is still full screen, so the
    // call leaves Windowed as it was.
    _impl->RememberWindowed();
    if (SDL_SetWindowFullscreen(_impl->Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("The window could not ") + (fullscreen ? "fill" : "leave") +
                     " the screen: " + SDL_GetError());
        return;
    }
    if (!fullscreen) {
        // Not every desktop gives the old size back by itself.
        const WindowSettings& windowed = _impl->Windowed;
        SDL_SetWindowSize(_impl->Window, windowed.Width, windowed.Height);
        if (windowed.X && windowed.Y) {
            SDL_SetWindowPosition(_impl->Window, *windowed.X, *windowed.Y);
        }
    }
    _impl->ResizeDisplay(Viewport());
}

// Reports the ordinary windowed rectangle even while full screen, so passing the result to Open
// brings back both the mode and the size to return to.
WindowSettings Window::Settings() const {
    WindowSettings settings = _impl->Windowed;
    settings.Fullscreen = IsFullscreen();
    return settings;
}

void Window::Clear(Color32 color) {
    if (_impl->Renderer == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(_impl->Renderer, color.r, color.g, color.b, 255);
    SDL_RenderClear(_impl->Renderer);
}

// Shows the current Display's frame, or, with no Display, whatever Clear has drawn. Clear alone
// puts nothing on screen.
void Window::Present() {
    if (_impl->Renderer == nullptr) {
        return;
    }
    if (Display* display = Display::TryCurrent()) {
        Present(display->Frame());
        return;
    }
    SDL_RenderPresent(_impl->Renderer);
}

void Window::Present(const Bitmap& frame) {
    if (_impl->Renderer == nullptr || frame.Empty()) {
        return;
    }
    // The streaming texture is reused from frame to frame and rebuilt only when the frame's size
    // changes. If creation fails it stays null, so the next call tries again.
    if (_impl->Texture == nullptr || _impl->TextureWidth != frame.Width() ||
        _impl->TextureHeight != frame.Height()) {
        if (_impl->Texture != nullptr) {
            SDL_DestroyTexture(_impl->Texture);
        }
        _impl->Texture = SDL_CreateTexture(_impl->Renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, frame.Width(), frame.Height());
        _impl->TextureWidth = frame.Width();
        _impl->TextureHeight = frame.Height();
        if (_impl->Texture == nullptr) {
            Log::Error(std::string("The frame cannot be shown: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(_impl->Texture, SDL_BLENDMODE_NONE);
    }
    // The row length passed is exactly the width times the pixel size, which requires the bitmap's
    // rows to lie back to back without padding.
    SDL_UpdateTexture(_impl->Texture, nullptr, frame.Pixels().data(),
                      frame.Width() * static_cast<int>(sizeof(Pixel)));
    const RectI vp = Viewport();
    const SDL_Rect dest{vp.X0, vp.Y0, vp.Width(), vp.Height()};
    // The clear covers the whole drawable area, which is what paints the bars black; the frame is
    // then copied into the viewport only.
    SDL_SetRenderDrawColor(_impl->Renderer, 0, 0, 0, 255);
    SDL_RenderClear(_impl->Renderer);
    SDL_RenderCopy(_impl->Renderer, _impl->Texture, nullptr, &dest);
    SDL_RenderPresent(_impl->Renderer);
}

bool Window::PacedByDisplay() const {
    return _impl->Vsync;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL gives a rate of 0 when it does not know it, so that case takes the default too, and
    // callers can divide by the result.
    if (_impl->Window != nullptr && SDL_GetWindowDisplayMode(_impl->Window, &mode) == 0 &&
        mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return DEFAULT_REFRESH_RATE;
}

// The flag keeps starts and stops paired, so repeated calls are harmless, and it also silences Pad
// while it is set.
void Window::StartTextInput() {
    if (_impl->Window != nullptr && !_impl->TextInput) {
        SDL_StartTextInput();
        _impl->TextInput = true;
    }
}

void Window::StopTextInput() {
    if (_impl->TextInput) {
        SDL_StopTextInput();
        _impl->TextInput = false;
    }
}

std::string Window::VideoDriver() const {
    const char* driver = IsOpen() ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver != nullptr ? driver : "";
}

std::string Window::RendererName() const {
    SDL_RendererInfo info;
    if (_impl->Renderer != nullptr && SDL_GetRendererInfo(_impl->Renderer, &info) == 0) {
        return info.name;
    }
    return "";
}

// Counts from the moment Open finished its setup. SleepUntil takes its deadline on this same
// clock.
double Window::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _impl->StartCounter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::SleepSeconds(double seconds) const {
    if (seconds > 0.0) {
        // Fractions of a millisecond are cut off: 0.0167 sleeps for 16 ms, and anything under
        // 0.001 asks for a delay of 0.
        SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
    }
}

// Sleeps for most of the wait and yields in a loop for the rest, because a system sleep may
// overrun. With 16.6 ms to go, 14.6 is left after the margin, so it sleeps 14 ms and spins for
// about 2.6. A deadline already past returns at once.
void Window::SleepUntil(double seconds) const {
    constexpr double AWAKE_SECONDS = 0.002;
    const double asleep = seconds - Seconds() - AWAKE_SECONDS;
    if (asleep > 0.0) {
        SDL_Delay(static_cast<Uint32>(asleep * 1000.0));
    }
    while (Seconds() < seconds) {
        std::this_thread::yield();
    }
}

}  // namespace Platform

#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/render/Display.h"

namespace Platform {

namespace {
constexpr int ASPECT_W = 9;
constexpr int ASPECT_H = 16;
}  // namespace

struct Window::Impl {
    SDL_Window* Window = nullptr;
    bool VideoStarted = false;
    Uint64 StartCounter = 0;
    IWindowEventSink* Sink = nullptr;
    bool MouseDown = false;
    bool FingerDown = false;
    SDL_FingerID Finger = 0;
    bool TextInput = false;

    ~Impl() {
        if (TextInput) {
            SDL_StopTextInput();
        }
        if (Window != nullptr) {
            SDL_DestroyWindow(Window);
        }
        if (VideoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void WindowSize(int& w, int& h) const {
        SDL_Surface* surface = SDL_GetWindowSurface(Window);
        if (surface != nullptr) {
            w = surface->w;
            h = surface->h;
        } else {
            SDL_GetWindowSize(Window, &w, &h);
        }
    }
};

Window::Window() : _impl(std::make_unique<Impl>()) {}
Window::~Window() = default;

bool Window::Open(const std::string& title, int width, int height, std::string& error) {
    return Open(title, WindowSettings{width, height, false}, error);
}

bool Window::Open(const std::string& title, const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _impl->VideoStarted = true;
    // Touch arrives as finger events; the mouse copies SDL makes of them would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const int width = std::clamp(settings.Width, MIN_WIDTH, MAX_SIDE);
    const int height = std::clamp(settings.Height, MIN_HEIGHT, MAX_SIDE);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (settings.Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _impl->Window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (_impl->Window == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_impl->Window, MIN_WIDTH, MIN_HEIGHT);
    if (SDL_GetWindowSurface(_impl->Window) == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(_impl->Window);
        _impl->Window = nullptr;
        return false;
    }
    SDL_StopTextInput();
    _impl->StartCounter = SDL_GetPerformanceCounter();
    if (Display* display = Display::TryCurrent()) {
        const RectI vp = Viewport();
        display->Resize(vp.Width(), vp.Height());
    }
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
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const Pixel* in = icon.Row(y);
        for (int x = 0; x < icon.Width(); ++x) {
            out[x] = StraightAlpha(in[x]);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_SetWindowIcon(_impl->Window, surface);
    SDL_FreeSurface(surface);
}

bool Window::IsOpen() const {
    return _impl->Window != nullptr;
}

void Window::SetEventSink(IWindowEventSink* sink) {
    _impl->Sink = sink;
}

RectI Window::Viewport() const {
    if (_impl->Window == nullptr) {
        return {};
    }
    int w = 0;
    int h = 0;
    _impl->WindowSize(w, h);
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

bool Window::ToScreen(int windowX, int windowY, Vector2& screen) const {
    const RectI vp = Viewport();
    screen = {static_cast<float>(windowX - vp.X0) + 0.5F, static_cast<float>(vp.Y1 - windowY) - 0.5F};
    screen.x = std::clamp(screen.x, 0.0F, static_cast<float>(vp.Width()));
    screen.y = std::clamp(screen.y, 0.0F, static_cast<float>(vp.Height()));
    return windowX >= vp.X0 && windowX < vp.X1 && windowY >= vp.Y0 && windowY < vp.Y1;
}

bool Window::PumpEvents() {
    SDL_Event event;
    bool keepOpen = true;
    Engine* engine = Engine::TryCurrent();
    IWindowEventSink* sink = _impl->Sink;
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
    auto pointerUp = [&](int x, int y) {
        pointerMove(x, y);
        if (engine != nullptr) {
            engine->GetInput().PointerUp();
        }
    };
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                keepOpen = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (Display* display = Display::TryCurrent()) {
                        const RectI vp = Viewport();
                        display->Resize(vp.Width(), vp.Height());
                    }
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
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
                int w = 0;
                int h = 0;
                _impl->WindowSize(w, h);
                _impl->Finger = event.tfinger.fingerId;
                _impl->FingerDown = pointerDown(static_cast<int>(event.tfinger.x * static_cast<float>(w)),
                                                static_cast<int>(event.tfinger.y * static_cast<float>(h)), 0);
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!_impl->FingerDown || event.tfinger.fingerId != _impl->Finger) {
                    break;
                }
                int w = 0;
                int h = 0;
                _impl->WindowSize(w, h);
                const int x = static_cast<int>(event.tfinger.x * static_cast<float>(w));
                const int y = static_cast<int>(event.tfinger.y * static_cast<float>(h));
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
                    SDL_GetMouseState(&mx, &my);
                    Vector2 p;
                    ToScreen(mx, my, p);
                    const float dy = event.wheel.preciseY;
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
                if (sink != nullptr) {
                    switch (event.key.keysym.sym) {
                        case SDLK_BACKSPACE:
                            sink->OnKey(KeyCode::Backspace);
                            break;
                        case SDLK_DELETE:
                            sink->OnKey(KeyCode::Delete);
                            break;
                        case SDLK_RETURN:
                        case SDLK_KP_ENTER:
                            sink->OnKey(KeyCode::Return);
                            break;
                        case SDLK_ESCAPE:
                            sink->OnKey(KeyCode::Escape);
                            break;
                        case SDLK_LEFT:
                            sink->OnKey(KeyCode::Left);
                            break;
                        case SDLK_RIGHT:
                            sink->OnKey(KeyCode::Right);
                            break;
                        case SDLK_HOME:
                            sink->OnKey(KeyCode::Home);
                            break;
                        case SDLK_END:
                            sink->OnKey(KeyCode::End);
                            break;
                        case SDLK_TAB:
                            sink->OnKey(KeyCode::Tab);
                            break;
                        default:
                            break;
                    }
                }
                break;
            default:
                break;
        }
    }
    return keepOpen;
}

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
    ToScreen(windowX, windowY, p);
    engine->GetInput().PointerMove(p);
}

void Window::MouseUp(int windowX, int windowY) {
    if (!_impl->MouseDown) {
        return;
    }
    MouseMove(windowX, windowY);
    _impl->MouseDown = false;
    if (Engine* engine = Engine::TryCurrent()) {
        engine->GetInput().PointerUp();
    }
}

void Window::Clear(Color32 color) {
    if (_impl->Window == nullptr) {
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(_impl->Window);
    if (surface != nullptr) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
    }
}

void Window::Present() {
    if (_impl->Window == nullptr) {
        return;
    }
    if (Display* display = Display::TryCurrent()) {
        Present(display->Frame());
        return;
    }
    SDL_UpdateWindowSurface(_impl->Window);
}

void Window::Present(const Bitmap& frame) {
    if (_impl->Window == nullptr || frame.Empty()) {
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(_impl->Window);
    if (surface == nullptr) {
        return;
    }
    const RectI vp = Viewport();
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(frame.Pixels().data()), frame.Width(), frame.Height(), 32,
        frame.Width() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_ARGB8888);
    if (source != nullptr) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect dest{vp.X0, vp.Y0, vp.Width(), vp.Height()};
        if (dest.w == frame.Width() && dest.h == frame.Height()) {
            SDL_BlitSurface(source, nullptr, surface, &dest);
        } else {
            SDL_BlitScaled(source, nullptr, surface, &dest);
        }
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(_impl->Window);
}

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

double Window::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _impl->StartCounter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::SleepSeconds(double seconds) const {
    if (seconds > 0.0) {
        SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
    }
}

}  // namespace Platform

#include "platform/render/Window.h"

#include <SDL.h>

namespace Platform {

struct Window::Impl {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    bool VideoStarted = false;
    Uint64 StartCounter = 0;

    ~Impl() {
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
};

Window::Window() : _impl(std::make_unique<Impl>()) {}
Window::~Window() = default;

bool Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _impl->VideoStarted = true;
    _impl->Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_impl->Window == nullptr) {
        error = SDL_GetError();
        return false;
    }
    _impl->Renderer = SDL_CreateRenderer(_impl->Window, -1, SDL_RENDERER_SOFTWARE);
    if (_impl->Renderer == nullptr) {
        error = SDL_GetError();
        return false;
    }
    _impl->StartCounter = SDL_GetPerformanceCounter();
    return true;
}

bool Window::IsOpen() const {
    return _impl->Renderer != nullptr;
}

bool Window::PumpEvents() {
    SDL_Event event;
    bool keepOpen = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            keepOpen = false;
        }
    }
    return keepOpen;
}

void Window::Clear(Color32 color) {
    SDL_SetRenderDrawColor(_impl->Renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_impl->Renderer);
}

void Window::Present() {
    SDL_RenderPresent(_impl->Renderer);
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

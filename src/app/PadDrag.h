#pragma once

#include "core/match/game/PadAim.h"
#include "platform/engine/Vector.h"
#include "platform/render/WindowEvents.h"

namespace Platform {
class Engine;
namespace UI {
class UIEventSystem;
}
}  // namespace Platform

namespace Swishfall::App {

// Plays the keyboard and a gamepad as a finger: an aim presses where the built-in player presses, drags
// as the arrows or the stick say, and Space (a gamepad's A) lets go. Where a screen control that is not a
// button lies under that point, Space taps it instead (the menu's start); buttons answer their own keys
// (Button::AnswersConfirm). Nothing happens while the mouse or a finger is down. Fed by the window shell
// before each frame; headless runs never make one.
class PadDrag {
public:
    PadDrag(Platform::Engine& engine, Platform::UI::UIEventSystem& events, float sensitivity);
    ~PadDrag();
    PadDrag(const PadDrag&) = delete;
    PadDrag& operator=(const PadDrag&) = delete;

    // What is held, whether the pointer is down by other means, and the real seconds since the last feed.
    void Feed(const Platform::PadState& pad, bool pointerHeld, float seconds);
    bool Pressed() const { return _pressed; }

private:
    void Release();

    Platform::Engine& _engine;
    Platform::UI::UIEventSystem& _events;
    Core::Game::PadAim _aim;
    int _listener = 0;
    int _throws = 0;
    bool _pressed = false;
    bool _tapping = false;
    Platform::Vector2 _press;
};

}  // namespace Swishfall::App

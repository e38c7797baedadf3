/*
 * Collects pointer events between frames and turns them into the touch state a frame reads. The
 * push methods offer each event to OnPointerEvent and, unless it refuses, append it to _pending
 * without touching the readable state. BeginFrame drains that queue into the pressed, position and
 * this-frame fields that GetTouch builds its answer from, so it has to run before a frame's
 * readers. The static functions forward to the current engine's InputState.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace Platform {

void InputState::PointerDown(Vector2 position, int fingerId) {
    if (OnPointerEvent && !OnPointerEvent(PointerAction::Down, position, fingerId)) {
        return;
    }
    _pending.push_back({PendingEvent::Kind::Down, position, fingerId});
}

void InputState::PointerMove(Vector2 position) {
    if (OnPointerEvent && !OnPointerEvent(PointerAction::Move, position, 0)) {
        return;
    }
    _pending.push_back({PendingEvent::Kind::Move, position, 0});
}

void InputState::PointerUp() {
    if (OnPointerEvent && !OnPointerEvent(PointerAction::Up, {}, 0)) {
        return;
    }
    _pending.push_back({PendingEvent::Kind::Up, {}, 0});
}

void InputState::BeginFrame() {
    // These flags describe one frame only, while _pressed and _position carry over.
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _movedThisFrame = false;
    while (!_pending.empty()) {
        const PendingEvent e = _pending.front();
        // A release right after a press in the same frame waits for the next frame, and vice versa.
        if ((e.What == PendingEvent::Kind::Up && _pressedThisFrame) ||
            (e.What == PendingEvent::Kind::Down && _releasedThisFrame)) {
            // The event stays at the front, so order is kept: a queued Down, Up, Down takes three
            // frames, one event each.
            break;
        }
        _pending.pop_front();
        switch (e.What) {
            case PendingEvent::Kind::Down:
                // A second Down during a press moves the position but keeps the first finger's id
                // and reports no new press.
                if (!_pressed) {
                    _pressed = true;
                    _pressedThisFrame = true;
                    _fingerId = e.FingerId;
                }
                _position = e.Position;
                break;
            case PendingEvent::Kind::Move:
                // Or-ed, so a later event that repeats the position cannot clear an earlier
                // movement.
                _movedThisFrame = _movedThisFrame || !(e.Position == _position);
                _position = e.Position;
                break;
            case PendingEvent::Kind::Up:
                // An Up without a press is consumed without reporting a release.
                if (_pressed) {
                    _pressed = false;
                    _releasedThisFrame = true;
                }
                break;
        }
    }
}

Touch InputState::GetTouch(int index) const {
    Touch t;
    if (index != 0 || TouchCount() == 0) {
        return t;
    }
    t.FingerId = _fingerId;
    t.Position = _position;
    // The press and release flags are never both set; either one outranks movement in the same
    // frame.
    t.Phase = _releasedThisFrame  ? TouchPhase::Ended
              : _pressedThisFrame ? TouchPhase::Began
              : _movedThisFrame   ? TouchPhase::Moved
                                  : TouchPhase::Stationary;
    return t;
}

void InputState::SetScreenSize(int width, int height) {
    // Zero or negative sizes become 1, so dividing by them stays defined.
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
}

int Input::TouchCount() {
    return Engine::Current().GetInput().TouchCount();
}
Touch Input::GetTouch(int index) {
    return Engine::Current().GetInput().GetTouch(index);
}
bool Input::PrimaryPressed() {
    return Engine::Current().GetInput().PrimaryPressed();
}
Vector2 Input::PrimaryPosition() {
    return Engine::Current().GetInput().PrimaryPosition();
}
bool Input::MultiTouchEnabled() {
    return Engine::Current().GetInput().MultiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool enabled) {
    Engine::Current().GetInput().SetMultiTouchEnabled(enabled);
}

int Screen::Width() {
    return Engine::Current().GetInput().ScreenWidth();
}
int Screen::Height() {
    return Engine::Current().GetInput().ScreenHeight();
}

}  // namespace Platform

#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    // Screen pixels, origin bottom-left.
    Vector2 Position;
    TouchPhase Phase = TouchPhase::Began;
};

// The primary pointer (mouse or first finger) and the screen size. The window shell and the automation
// driver push pointer events at any time; the loop's input phase applies them, at most one press and one
// release per frame, so a press and release between two frames is still seen for a frame.
class InputState {
public:
    enum class PointerAction { Down, Move, Up };

    void PointerDown(Vector2 position, int fingerId = 0);
    void PointerMove(Vector2 position);
    void PointerUp();

    // Called by the loop at the start of each frame.
    void BeginFrame();

    bool PrimaryPressed() const { return _pressed; }
    Vector2 PrimaryPosition() const { return _position; }
    int TouchCount() const { return _pressed || _releasedThisFrame ? 1 : 0; }
    // Touch 0 while pressed or in the frame it ended.
    Touch GetTouch(int index) const;
    bool PressedThisFrame() const { return _pressedThisFrame; }
    bool ReleasedThisFrame() const { return _releasedThisFrame; }

    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height);

    // Hears every pointer event as it is pushed, before a frame applies it: what a recording keeps. An
    // answer of false drops the event, as a replay drops the live pointer.
    std::function<bool(PointerAction action, Vector2 position, int fingerId)> OnPointerEvent;

private:
    struct PendingEvent {
        enum class Kind { Down, Move, Up } What;
        Vector2 Position;
        int FingerId;
    };

    std::deque<PendingEvent> _pending;
    bool _pressed = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    bool _movedThisFrame = false;
    Vector2 _position;
    int _fingerId = 0;
    bool _multiTouch = true;
    int _screenWidth = 540;
    int _screenHeight = 960;
};

// The current engine's input.
class Input {
public:
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool PrimaryPressed();
    static Vector2 PrimaryPosition();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

class Screen {
public:
    static int Width();
    static int Height();
};

}  // namespace Platform

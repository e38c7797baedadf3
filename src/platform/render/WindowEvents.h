#pragma once

#include <string_view>

#include "platform/engine/Vector.h"

namespace Platform {

// Back is Android's back key and a gamepad's B; Pause a gamepad's Start; Space also a gamepad's A;
// Fullscreen is Alt+Enter (F11 means the same). Escape, Back and the rest reach the game as the same press
// whatever sent them.
enum class KeyCode {
    Backspace,
    Delete,
    Return,
    Escape,
    Left,
    Right,
    Home,
    End,
    Tab,
    Up,
    Down,
    Space,
    Back,
    Pause,
    F11,
    F12,
    Fullscreen,
    // Shift+Tab.
    BackTab,
};

// What is held for aiming without a pointer: the arrow keys and the left stick of a gamepad (each axis
// -1..1, y up). Nothing while a text field has the keyboard. The throw (Space, a gamepad's A) is a key.
struct PadState {
    Vector2 Stick;
    bool Left = false;
    bool Right = false;
    bool Up = false;
    bool Down = false;
};

// What the window passes on besides the pointer, which goes to the engine's input: typing, keys and the
// wheel. The UI event system is the sink. Positions are screen pixels, origin bottom-left.
class IWindowEventSink {
public:
    virtual ~IWindowEventSink() = default;
    // Committed text, UTF-8 (typed characters and finished IME compositions).
    virtual void OnTextInput(std::string_view utf8) = 0;
    // The IME's composition in progress (empty when it ends without committing).
    virtual void OnTextEditing(std::string_view utf8) = 0;
    virtual void OnKey(KeyCode key) = 0;
    // Positive `dy` scrolls the content down (wheel away from the player).
    virtual void OnWheel(float dy, Vector2 position) = 0;
};

// Lets the UI turn the platform's text entry (and its IME) on while an input field has the focus.
class ITextInputControl {
public:
    virtual ~ITextInputControl() = default;
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
};

}  // namespace Platform

#pragma once

#include "platform/engine/Vector.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {

// One pointer as the UI event system reports it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int FingerId = 0;
    Vector2 Position;
    Vector2 PressPosition;
    // Since the last drag event.
    Vector2 Delta;
    // The object the press landed on (the raycast hit).
    GameObject* PressedObject = nullptr;
    bool Dragging = false;
};

// Widgets implement the handlers they need; an event goes to the nearest object, from the one under the
// pointer up through its parents, with a handler of its kind.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A press and release on the same widget without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Drags start once the pointer has moved past the system's threshold; a press that became a drag clicks
// nothing.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // `dy` in wheel notches; positive moves the content up (shows what is further down).
    virtual void OnScroll(float dy) = 0;
};

// The widget that has the keyboard (an input field being edited).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const char* utf8) = 0;
    virtual void OnTextEditing(const char* utf8) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0;
    virtual void OnFocusLost() = 0;
};

}  // namespace Platform::UI

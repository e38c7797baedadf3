#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"
#include "platform/render/Painter.h"
#include "platform/render/WindowEvents.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/IUIEventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Platform::UI {

class Button;
class ScrollRect;

// Turns the primary pointer into widget events, in the loop's input phase (so the game's Update already
// knows whether a press went to the UI): pointer-down on press, click on a release over the pressed widget
// without a drag, drags past DragThreshold pixels, the wheel to the scroll view under it, and typing to the
// focused field. The topmost canvas gets the pointer first; within a canvas, what is drawn later is on top.
// One at a time; the engine must outlive it.
class UIEventSystem final : public IUIEventSystem, public IWindowEventSink {
public:
    explicit UIEventSystem(Engine& engine);
    ~UIEventSystem() override;
    UIEventSystem(const UIEventSystem&) = delete;
    UIEventSystem& operator=(const UIEventSystem&) = delete;

    static UIEventSystem* TryCurrent();

    bool Enabled() const override { return _enabled; }
    // Disabling ends a press in progress without a click.
    void SetEnabled(bool enabled) override;
    // True from the frame a press of this finger began over a widget that takes the pointer until the frame
    // it ends, so a drag that starts on the UI never reaches the game. False while disabled or not pressed.
    bool IsPointerOverUI(int fingerId) const override;

    // The topmost object whose graphic takes the pointer at a screen point (origin bottom-left), or null.
    GameObject* Raycast(Vector2 screen) const;
    // Every such object at the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screen) const;

    // Pixels the pointer must travel before a press becomes a drag.
    float DragThreshold = 10.0F;

    ITextInputHandler* Focused() const { return _focused; }
    // Takes the keyboard from the focused handler (which hears OnFocusLost) and gives it to `handler`.
    void SetFocus(ITextInputHandler* handler);
    // For a handler going away: drops it without calling it.
    void ForgetFocus(ITextInputHandler* handler);
    void SetTextInputControl(ITextInputControl* control) { _textControl = control; }

    void OnTextInput(std::string_view utf8) override;
    void OnTextEditing(std::string_view utf8) override;
    void OnKey(KeyCode key) override;
    void OnWheel(float dy, Vector2 position) override;
    // Hears the typing, keys and wheel as they arrive, before anything acts on them: what a recording keeps.
    IWindowEventSink* Observer = nullptr;

    // Presses the back button of whatever is on top: the topmost active, interactable button that answers
    // back and is not covered there. False when there is none (or the UI is disabled).
    bool PressBack();
    // The button PressBack would press now, or null.
    Button* BackButton() const;
    // The same for the buttons that answer confirm (Enter, Space, a gamepad's A).
    bool PressConfirm();
    Button* ConfirmButton() const;
    // Keys the UI did not use, in the input phase of the frame after they arrived: Escape and Back, Enter
    // and Space that no button answered, Tab and the arrows that moved no focus, and every key other than a
    // focused field's editing keys.
    UIEvent<KeyCode> OnUnansweredKey;

    // The button the keyboard or a gamepad has picked, which Enter, Space and A press before any
    // AnswersConfirm one. Tab and Shift+Tab move it in reading order, the arrows to the nearest button that
    // way, among the visible, interactable and uncovered buttons. Null when there is none; a press of the
    // pointer, or the button going away or turning uninteractable, ends it.
    Button* FocusedButton() const;
    // False when no button can take the focus (it stays where it was).
    bool MoveFocus(bool backwards);
    bool MoveFocus(FocusDirection direction);
    void ClearButtonFocus() { _buttonFocus.Reset(); }
    // While this says so, the arrow keys aim (in a duel) rather than move the focus.
    std::function<bool()> ArrowsAim;

    // The object that took the current press, or null.
    GameObject* PressedObject() const { return _press.Active ? _press.Hit : nullptr; }

private:
    struct Press {
        bool Active = false;
        bool OverUI = false;
        bool Dragging = false;
        int FingerId = 0;
        int Frame = -1;
        GameObject* Hit = nullptr;
        GameObject* DownTarget = nullptr;
        GameObject* UpTarget = nullptr;
        GameObject* ClickTarget = nullptr;
        GameObject* DragTarget = nullptr;
        PointerEventData Data;
    };

    void ProcessInput();
    void ProcessKey(KeyCode key);
    bool ProcessFocusKey(KeyCode key);
    struct Focusable {
        Button* Target;
        // Where it lies, in pixels with y down; beyond the screen when scrolled out of its view.
        RectF Pixels;
        // The scroll view it is in, scrolled to show it when it takes the focus.
        ScrollRect* Scroll = nullptr;
    };
    std::vector<Focusable> FocusableButtons() const;
    void Focus(const Focusable& target);
    Button* TopButton(bool Button::*answers) const;
    void BeginPress(Vector2 position, int fingerId);
    void MovePress(Vector2 position);
    void EndPress(Vector2 position, bool allowClick);
    bool IsAlive(const GameObject* object) const;

    Engine& _engine;
    int _hook = 0;
    bool _enabled = true;
    Press _press;
    int _releasedFrame = -1;
    bool _releasedOverUI = false;
    int _releasedFinger = 0;
    Vector2 _lastPosition;
    std::vector<KeyCode> _keys;
    ITextInputHandler* _focused = nullptr;
    ITextInputControl* _textControl = nullptr;
    ComponentHandle<Button> _buttonFocus;
};

}  // namespace Platform::UI

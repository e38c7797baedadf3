/*
 * Turns pointer, wheel, text and key input into calls on widgets. ProcessInput runs in the
 * engine's Input phase: it drops a stale button focus, works through the keys OnKey queued, then
 * steps a single press from BeginPress through MovePress to EndPress. Raycast picks the widget
 * under a point and FindHandlerObject climbs from there to an object that handles the event.
 * Objects may vanish while a press lasts, so its stored targets are checked with IsAlive before
 * later events. Button focus for the keyboard and text field focus are separate states.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UITraversal.h"

namespace Platform::UI {

namespace {

// The one live system: set by the constructor, cleared by the destructor, and null in between.
UIEventSystem* g_events = nullptr;

// Climbs from the object itself through its parents and returns the nearest one with an active,
// enabled component of the Handler type. A press on a plain child thus reaches the widget around
// it. Null in gives null out.
template <typename Handler>
GameObject* FindHandlerObject(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (dynamic_cast<Handler*>(c.get()) != nullptr && c->IsActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls the first active handler on this object and no other, without climbing. The active check
// is made again because the component may have been disabled since its object was picked as a
// target.
template <typename Handler, typename Call>
void Send(GameObject* object, Call call) {
    if (object == nullptr) {
        return;
    }
    for (const auto& c : object->Components()) {
        if (auto* handler = dynamic_cast<Handler*>(c.get()); handler != nullptr && c->IsActiveAndEnabled()) {
            call(*handler);
            return;
        }
    }
}

// An object counts as containing itself.
bool Contains(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->Parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// Searches downwards from the root and compares addresses only. The pointer looked for is not
// dereferenced, so it may belong to an object that has already been deleted; climbing from it, as
// Contains does, would read freed memory.
bool ContainsObject(const GameObject& root, const GameObject* object) {
    if (&root == object) {
        return true;
    }
    for (const auto& child : root.Children()) {
        if (ContainsObject(*child, object)) {
            return true;
        }
    }
    return false;
}

}  // namespace

UIEventSystem::UIEventSystem(Engine& engine) : _engine(engine) {
    // The check comes before the hook is added, so a refused second system leaves the first one
    // and the engine as they were.
    if (g_events != nullptr) {
        throw std::logic_error("Only one UIEventSystem may live at a time");
    }
    g_events = this;
    _hook = _engine.AddPhaseHook(FramePhase::Input, [this] { ProcessInput(); });
}

UIEventSystem::~UIEventSystem() {
    // The hook's lambda holds this, so it must be gone before the object is.
    _engine.RemovePhaseHook(_hook);
    if (_textControl != nullptr && _focused != nullptr) {
        _textControl->StopTextInput();
    }
    g_events = nullptr;
}

UIEventSystem* UIEventSystem::TryCurrent() {
    return g_events;
}

void UIEventSystem::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // A press cut short still sends its pointer up or end of drag, so no widget is left looking
    // pressed, but it does not click. This runs before the flag changes, so the handlers still see
    // the system enabled.
    if (!enabled && _press.Active) {
        EndPress(_lastPosition, false);
    }
    _enabled = enabled;
}

bool UIEventSystem::IsPointerOverUI(int fingerId) const {
    if (!_enabled) {
        return false;
    }
    if (_press.Active) {
        return _press.OverUI && _press.FingerId == fingerId;
    }
    // EndPress has already cleared the press by the time other code asks in the release frame, so
    // the answer comes from what it saved. From the next frame on it is false until a new press
    // begins.
    return _releasedFrame == _engine.GetTime().FrameCount && _releasedOverUI && _releasedFinger == fingerId;
}

std::vector<GameObject*> UIEventSystem::RaycastAll(Vector2 screen) const {
    const InputState& input = _engine.GetInput();
    const int w = input.ScreenWidth();
    const int h = input.ScreenHeight();
    // Screen positions have y up while pixels have y down: on a screen 1080 high, y 100 becomes
    // pixel row 980.
    const Vector2 pixel{screen.x, static_cast<float>(h) - screen.y};
    std::vector<GameObject*> hits;
    std::vector<Canvas*> canvases = UITraversal::CanvasesInOrder(_engine);
    // Canvases are taken from the last in order to the first, and the hits inside each are
    // reversed too, so the list runs from the topmost widget to the lowest and its front is what
    // Raycast returns.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<GameObject*> inCanvas;
        UITraversal::Walk(**it, w, h, [&](const WidgetVisit& visit) {
            // The clip is half open: a pixel on X0 or Y0 is inside, one on X1 or Y1 is not, so two
            // clips that share an edge never both take it.
            if (!visit.BlocksRaycasts || pixel.x < static_cast<float>(visit.Clip.X0) ||
                pixel.x >= static_cast<float>(visit.Clip.X1) || pixel.y < static_cast<float>(visit.Clip.Y0) ||
                pixel.y >= static_cast<float>(visit.Clip.Y1)) {
                return;
            }
            bool takes = false;
            for (const auto& c : visit.Object.Components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(c.get());
                if (graphic != nullptr && graphic->RaycastTarget && graphic->Enabled() &&
                    !c->IsDestroyPending()) {
                    takes = true;
                    break;
                }
            }
            if (!takes) {
                return;
            }
            Affine2 inverse;
            // The point is taken back into the widget's own space, so turned or scaled rectangles
            // are tested exactly. A transform with no inverse, such as a scale of zero, cannot be
            // hit.
            if (visit.Where.ToPixels.Invert(inverse) && visit.Where.Rect.Contains(inverse.Apply(pixel))) {
                inCanvas.push_back(&visit.Object);
            }
        });
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

GameObject* UIEventSystem::Raycast(Vector2 screen) const {
    const std::vector<GameObject*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// True only if the object is found in a loaded scene and is not waiting to be destroyed. Its
// members are read only after the search has found it, so a dangling pointer may be passed in. The
// cost is a walk over the scenes' objects.
bool UIEventSystem::IsAlive(const GameObject* object) const {
    if (object == nullptr) {
        return false;
    }
    for (Scene* scene : _engine.Scenes().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (ContainsObject(*root, object)) {
                return !object->IsDestroyPending();
            }
        }
    }
    return false;
}

void UIEventSystem::ProcessInput() {
    if (_buttonFocus.IsAlive()) {
        // Its screen closed, a popup came over it or it cannot act: the focus does not come back when it
        // does, and the popup's keys start afresh.
        Button* focused = FocusedButton();
        // With no usable focused button the list stays empty, and none_of is true for an empty
        // list, so the focus is reset without walking the canvases.
        const std::vector<Focusable> buttons =
            focused != nullptr ? FocusableButtons() : std::vector<Focusable>{};
        if (std::ranges::none_of(buttons, [&](const Focusable& f) { return f.Target == focused; })) {
            _buttonFocus.Reset();
        }
    }
    // Taken first, as a player presses a key before reaching for the pointer; a key press may open or close
    // what the pointer lands on.
    for (const KeyCode key : std::exchange(_keys, {})) {
        // The queue was emptied before the loop, so a key that a handler feeds back through OnKey
        // waits for the next frame instead of extending this one.
        ProcessKey(key);
    }
    const InputState& input = _engine.GetInput();
    // Keys are handled above this check on purpose of order: while disabled they still reach
    // ProcessKey, which can pass them to OnUnansweredKey; only the pointer stops here.
    if (!_enabled) {
        return;
    }
    const Vector2 position = input.PrimaryPosition();
    if (input.PressedThisFrame()) {
        // A new press while the old one is still open means its release was not seen, so the old
        // one ends without a click.
        if (_press.Active) {
            EndPress(_lastPosition, false);
        }
        BeginPress(position, input.GetTouch(0).FingerId);
    } else if (_press.Active && input.PrimaryPressed() && !(position == _lastPosition)) {
        MovePress(position);
    }
    // This is not an else branch, so a tap that starts and ends within one frame gets both its
    // press and its release.
    if (input.ReleasedThisFrame() && _press.Active) {
        // The last movement is sent before the release. A jump past the drag threshold in the
        // release frame therefore becomes a drag rather than a click, and a running drag sees its
        // final position before OnEndDrag.
        if (!(position == _lastPosition)) {
            MovePress(position);
        }
        EndPress(position, true);
    }
}

void UIEventSystem::BeginPress(Vector2 position, int fingerId) {
    _press = {};
    _press.Active = true;
    _press.FingerId = fingerId;
    _press.Frame = _engine.GetTime().FrameCount;
    _lastPosition = position;
    GameObject* hit = Raycast(position);
    _press.Hit = hit;
    _press.OverUI = hit != nullptr;
    _press.Data.FingerId = fingerId;
    _press.Data.Position = position;
    _press.Data.PressPosition = position;
    _press.Data.PressedObject = hit;
    // The pointer is in use again: the keyboard's pick would only mislead.
    _buttonFocus.Reset();
    if (_focused != nullptr) {
        // A press anywhere but on the focused field ends its edit.
        auto* focusedComponent = dynamic_cast<Component*>(_focused);
        // A hit on a child of the field, such as its text, keeps the edit going. A press on empty
        // space, where hit is null, ends it.
        if (focusedComponent == nullptr || hit == nullptr || !Contains(&focusedComponent->Owner(), hit)) {
            SetFocus(nullptr);
        }
    }
    if (hit == nullptr) {
        return;
    }
    // The targets are looked up separately and may differ: in a clickable widget inside a
    // draggable parent, the click goes to the widget and the drag to the parent. All are stored
    // before OnPointerDown runs, as that handler may change the tree.
    _press.DownTarget = FindHandlerObject<IPointerDownHandler>(hit);
    _press.UpTarget = FindHandlerObject<IPointerUpHandler>(hit);
    _press.ClickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    _press.DragTarget = FindHandlerObject<IDragHandler>(hit);
    Send<IPointerDownHandler>(_press.DownTarget,
                              [&](IPointerDownHandler& h) { h.OnPointerDown(_press.Data); });
}

void UIEventSystem::MovePress(Vector2 position) {
    _press.Data.Delta = position - _lastPosition;
    _press.Data.Position = position;
    _lastPosition = position;
    // The distance is measured from where the press began, so slow movement adds up. With a
    // threshold of 10, a press at x 100 that moves to 104 and then 111 starts dragging on the
    // second move, and its first Delta is 11, not 7, so the content catches up with the finger.
    if (!_press.Dragging && _press.DragTarget != nullptr &&
        Vector2::Distance(position, _press.Data.PressPosition) >= DragThreshold) {
        // Without its target no drag can start, but the press lives on and may still end as a
        // click.
        if (!IsAlive(_press.DragTarget)) {
            _press.DragTarget = nullptr;
            return;
        }
        _press.Dragging = true;
        _press.Data.Dragging = true;
        _press.Data.Delta = position - _press.Data.PressPosition;
        // A drag is not a click: the pressed button lets go.
        if (_press.UpTarget != nullptr && IsAlive(_press.UpTarget)) {
            Send<IPointerUpHandler>(_press.UpTarget,
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(_press.Data); });
        }
        _press.UpTarget = nullptr;
        _press.ClickTarget = nullptr;
        // The first move past the threshold sends both calls with the same data, so the movement
        // up to here is not lost to a handler that acts only in OnDrag.
        Send<IDragHandler>(_press.DragTarget, [&](IDragHandler& h) { h.OnBeginDrag(_press.Data); });
        Send<IDragHandler>(_press.DragTarget, [&](IDragHandler& h) { h.OnDrag(_press.Data); });
        return;
    }
    if (_press.Dragging && IsAlive(_press.DragTarget)) {
        Send<IDragHandler>(_press.DragTarget, [&](IDragHandler& h) { h.OnDrag(_press.Data); });
    }
}

void UIEventSystem::EndPress(Vector2 position, bool allowClick) {
    // The press is copied and cleared before any handler is called. A handler that disables the
    // system then finds no active press, and the same press cannot end twice.
    Press press = _press;
    _press = {};
    _releasedFrame = _engine.GetTime().FrameCount;
    _releasedOverUI = press.OverUI;
    _releasedFinger = press.FingerId;
    press.Data.Position = position;
    if (press.UpTarget != nullptr && IsAlive(press.UpTarget)) {
        Send<IPointerUpHandler>(press.UpTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(press.Data); });
    }
    if (press.Dragging) {
        if (IsAlive(press.DragTarget)) {
            Send<IDragHandler>(press.DragTarget, [&](IDragHandler& h) { h.OnEndDrag(press.Data); });
        }
        // A press that became a drag never clicks, even when its drag target is gone.
        return;
    }
    if (!allowClick || press.ClickTarget == nullptr || !IsAlive(press.ClickTarget)) {
        return;
    }
    // A new raycast decides the click, since the pointer or the tree may have changed. Sliding
    // from a button's background to its label still clicks, because both climb to the same target;
    // sliding off the button does not.
    GameObject* releasedOn = Raycast(position);
    if (FindHandlerObject<IPointerClickHandler>(releasedOn) == press.ClickTarget) {
        Send<IPointerClickHandler>(press.ClickTarget,
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(press.Data); });
    }
}

void UIEventSystem::SetFocus(ITextInputHandler* handler) {
    if (handler == _focused) {
        return;
    }
    ITextInputHandler* previous = _focused;
    // The new handler is stored before the old one is told, so a ForgetFocus call from inside
    // OnFocusLost no longer matches and leaves the new focus alone.
    _focused = handler;
    if (previous != nullptr) {
        previous->OnFocusLost();
    }
    if (_textControl != nullptr) {
        if (_focused != nullptr) {
            _textControl->StartTextInput();
        } else {
            _textControl->StopTextInput();
        }
    }
}

// Unlike SetFocus(nullptr), this does not call OnFocusLost, so a handler may use it while it is
// going away. A handler without the focus changes nothing.
void UIEventSystem::ForgetFocus(ITextInputHandler* handler) {
    if (_focused == handler) {
        _focused = nullptr;
        if (_textControl != nullptr) {
            _textControl->StopTextInput();
        }
    }
}

void UIEventSystem::OnTextInput(std::string_view utf8) {
    // The observer hears the input even when the system is disabled or no field has the focus.
    if (Observer != nullptr) {
        Observer->OnTextInput(utf8);
    }
    if (_focused != nullptr && _enabled) {
        // A string_view need not end in a null character, and the handler takes a C string, so the
        // text is copied first.
        const std::string text(utf8);
        _focused->OnTextInput(text.c_str());
    }
}

void UIEventSystem::OnTextEditing(std::string_view utf8) {
    if (Observer != nullptr) {
        Observer->OnTextEditing(utf8);
    }
    if (_focused != nullptr && _enabled) {
        const std::string text(utf8);
        _focused->OnTextEditing(text.c_str());
    }
}

void UIEventSystem::OnKey(KeyCode key) {
    if (Observer != nullptr) {
        Observer->OnKey(key);
    }
    // This relies on the order of KeyCode: values up to and including Space belong to a field
    // being edited, later ones are queued even during an edit. A new key must be placed on the
    // right side of Space.
    const bool editing = static_cast<int>(key) <= static_cast<int>(KeyCode::Space);
    if (_focused != nullptr && _enabled && editing) {
        // A field being edited keeps its keys: Esc ends the edit rather than closing the screen.
        switch (key) {
            case KeyCode::Backspace:
                _focused->OnBackspace();
                break;
            case KeyCode::Return:
            case KeyCode::Escape:
                _focused->OnSubmit();
                break;
            // The other editing keys are swallowed, so a space typed into a field does not also
            // press a button.
            default:
                break;
        }
        return;
    }
    // Nothing acts on the key yet; ProcessInput takes it in the next Input phase.
    _keys.push_back(key);
}

// Offers the key in a fixed order: button focus, the back button, the confirm button, then the
// OnUnansweredKey listeners. A focused button therefore gets Return before the screen's confirm
// button does.
void UIEventSystem::ProcessKey(KeyCode key) {
    if (_enabled && ProcessFocusKey(key)) {
        return;
    }
    if (key == KeyCode::Escape || key == KeyCode::Back) {
        // While the system is disabled, Escape and Back are dropped here and do not reach the
        // listeners. While it is enabled they go on to them if no back button answers.
        if (!_enabled || PressBack()) {
            return;
        }
    }
    if ((key == KeyCode::Return || key == KeyCode::Space) && _enabled && PressConfirm()) {
        return;
    }
    OnUnansweredKey.Invoke(key);
}

// Returns true when the key is used up; false lets ProcessKey try its next step.
bool UIEventSystem::ProcessFocusKey(KeyCode key) {
    switch (key) {
        case KeyCode::Tab:
            return MoveFocus(false);
        case KeyCode::BackTab:
            return MoveFocus(true);
        case KeyCode::Left:
        case KeyCode::Right:
        case KeyCode::Up:
        case KeyCode::Down: {
            // When ArrowsAim says yes, the arrows leave the focus alone and end up with the
            // OnUnansweredKey listeners.
            if (ArrowsAim && ArrowsAim()) {
                return false;
            }
            const FocusDirection direction = key == KeyCode::Left    ? FocusDirection::Left
                                             : key == KeyCode::Right ? FocusDirection::Right
                                             : key == KeyCode::Up    ? FocusDirection::Up
                                                                     : FocusDirection::Down;
            return MoveFocus(direction);
        }
        case KeyCode::Return:
        case KeyCode::Space: {
            Button* focused = FocusedButton();
            if (focused == nullptr) {
                return false;
            }
            focused->Press();
            return true;
        }
        default:
            return false;
    }
}

// Null also when the button still exists but cannot take the focus now, so callers need no check
// of their own.
Button* UIEventSystem::FocusedButton() const {
    Button* button = _buttonFocus.Get();
    return button != nullptr && button->TakesFocus() ? button : nullptr;
}

namespace {

// The scroll view whose content holds `object`, if any.
ScrollRect* EnclosingScroll(GameObject& object) {
    for (GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (auto* scroll = o->GetComponent<ScrollRect>();
            scroll != nullptr && scroll->Content != nullptr && !scroll->IsDestroyPending()) {
            // Being under the view is not enough: the object must be its Content or lie within it.
            // A button beside the content skips this view, and the search goes on to the next one
            // outside.
            for (const GameObject* c = &object; c != nullptr; c = c->Parent()) {
                if (c == &scroll->Content->Owner()) {
                    return scroll;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

// Works in two passes: the walk collects visible buttons that take focus, with their pixel bounds
// and clip, then a raycast for each keeps those the pointer could reach. The result is in drawing
// order, which the callers sort or search by position.
std::vector<UIEventSystem::Focusable> UIEventSystem::FocusableButtons() const {
    struct Found {
        Focusable Item;
        // The part of the screen the button may show in (its scroll view's window), pixels with y down.
        RectI Clip;
    };
    std::vector<Found> found;
    std::vector<Focusable> result;
    if (!_enabled) {
        return result;
    }
    const InputState& input = _engine.GetInput();
    const int w = input.ScreenWidth();
    const int h = input.ScreenHeight();
    for (Canvas* canvas : UITraversal::CanvasesInOrder(_engine)) {
        UITraversal::Walk(*canvas, w, h, [&](const WidgetVisit& visit) {
            auto* button = visit.Object.GetComponent<Button>();
            if (button == nullptr || !visit.BlocksRaycasts || visit.Alpha <= 0.0F || !button->TakesFocus() ||
                visit.Clip.Empty()) {
                return;
            }
            const UIRect& r = visit.Where.Rect;
            // The box starts inside out, so the first corner sets all four sides.
            RectF pixels{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
            for (const Vector2 corner : {Vector2{r.XMin, r.YMin}, Vector2{r.XMax, r.YMin},
                                         Vector2{r.XMin, r.YMax}, Vector2{r.XMax, r.YMax}}) {
                // All corners are needed because the widget may be turned: one of 200 by 100
                // turned a quarter has a box of 100 by 200.
                const Vector2 p = visit.Where.ToPixels.Apply(corner);
                pixels = {std::min(pixels.X0, p.x), std::min(pixels.Y0, p.y), std::max(pixels.X1, p.x),
                          std::max(pixels.Y1, p.y)};
            }
            found.push_back({{button, pixels, EnclosingScroll(visit.Object)}, visit.Clip});
        });
    }
    // Only what the pointer could press at its middle: a button under a popup's backdrop is not on offer.
    // One scrolled out of its view counts when the view is on top where the button would scroll in.
    for (const Found& f : found) {
        const RectF& p = f.Item.Pixels;
        Vector2 middle{0.5F * (p.X0 + p.X1), 0.5F * (p.Y0 + p.Y1)};
        const GameObject* within = &f.Item.Target->Owner();
        const bool outOfView =
            middle.x < static_cast<float>(f.Clip.X0) || middle.x >= static_cast<float>(f.Clip.X1) ||
            middle.y < static_cast<float>(f.Clip.Y0) || middle.y >= static_cast<float>(f.Clip.Y1);
        if (outOfView) {
            // Outside its clip and with no view to scroll, the button's middle cannot be brought
            // on screen.
            if (f.Item.Scroll == nullptr) {
                continue;
            }
            // Moves the test point to the nearest pixel centre inside the clip: with rows 200 to
            // 800 and a middle at 950, row 799.5 is tested. The half pixel matters because the
            // clip's far edge is outside it.
            middle = {std::clamp(middle.x, static_cast<float>(f.Clip.X0) + 0.5F,
                                 static_cast<float>(f.Clip.X1) - 0.5F),
                      std::clamp(middle.y, static_cast<float>(f.Clip.Y0) + 0.5F,
                                 static_cast<float>(f.Clip.Y1) - 0.5F)};
            // The button itself cannot be hit at the moved point, so a hit anywhere in the scroll
            // view is accepted.
            within = &f.Item.Scroll->Owner();
        }
        GameObject* top = Raycast({middle.x, static_cast<float>(h) - middle.y});
        if (top != nullptr && Contains(within, top)) {
            result.push_back(f.Item);
        }
    }
    return result;
}

void UIEventSystem::Focus(const Focusable& target) {
    _buttonFocus = target.Target;
    // Scrolling brings a button picked outside the view's window to where the player can see it.
    if (target.Scroll != nullptr) {
        if (const auto* rect = target.Target->Owner().GetComponent<RectTransform>()) {
            target.Scroll->ScrollTo(*rect);
        }
    }
}

bool UIEventSystem::MoveFocus(bool backwards) {
    const std::vector<Focusable> buttons = FocusableButtons();
    if (buttons.empty()) {
        return false;
    }
    std::vector<RectF> rects;
    rects.reserve(buttons.size());
    for (const Focusable& f : buttons) {
        rects.push_back(f.Pixels);
    }
    const std::vector<std::size_t> order = ReadingOrder(rects);
    Button* current = FocusedButton();
    // The order holds indexes into buttons, so the place found here is a place in reading order,
    // not in the list.
    const auto at = std::ranges::find_if(order, [&](std::size_t i) { return buttons[i].Target == current; });
    // Used when no listed button has the focus: Tab starts at the first, BackTab at the last.
    std::size_t next = backwards ? order.back() : order.front();
    if (at != order.end()) {
        const auto position = static_cast<std::size_t>(at - order.begin());
        // Wraps at both ends. Adding the size before taking 1 keeps the unsigned value from going
        // below zero: of 4 buttons, stepping back from 0 gives (0 + 4 - 1) % 4 = 3, and forward
        // from 3 gives 0.
        next =
            order[backwards ? (position + order.size() - 1) % order.size() : (position + 1) % order.size()];
    }
    Focus(buttons[next]);
    return true;
}

bool UIEventSystem::MoveFocus(FocusDirection direction) {
    const std::vector<Focusable> buttons = FocusableButtons();
    if (buttons.empty()) {
        return false;
    }
    std::vector<RectF> rects;
    rects.reserve(buttons.size());
    for (const Focusable& f : buttons) {
        rects.push_back(f.Pixels);
    }
    Button* current = FocusedButton();
    const auto at = std::ranges::find_if(buttons, [&](const Focusable& f) { return f.Target == current; });
    if (at == buttons.end()) {
        // The first arrow picks where reading starts, so the player sees the ring before it moves.
        Focus(buttons[ReadingOrder(rects).front()]);
        return true;
    }
    // The rectangles are in the same order as buttons, so an index into one is valid for the
    // other.
    const std::optional<std::size_t> next =
        NearestInDirection(rects, static_cast<std::size_t>(at - buttons.begin()), direction);
    if (next) {
        Focus(buttons[*next]);
    }
    // At the edge the focus stays, and the key is still the navigation's.
    return true;
}

Button* UIEventSystem::BackButton() const {
    return TopButton(&Button::AnswersBack);
}

Button* UIEventSystem::ConfirmButton() const {
    return TopButton(&Button::AnswersConfirm);
}

bool UIEventSystem::PressConfirm() {
    Button* button = ConfirmButton();
    if (button == nullptr) {
        return false;
    }
    button->Press();
    return true;
}

// The member pointer selects which flag of Button is tested, so back and confirm share one search.
// Canvases go from front to back, and the first candidate not covered at its centre wins; null
// means there is none.
Button* UIEventSystem::TopButton(bool Button::*answers) const {
    if (!_enabled) {
        return nullptr;
    }
    const InputState& input = _engine.GetInput();
    const int w = input.ScreenWidth();
    const int h = input.ScreenHeight();
    struct Candidate {
        Button* Target;
        Vector2 Centre;
    };
    std::vector<Canvas*> canvases = UITraversal::CanvasesInOrder(_engine);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Candidate> inCanvas;
        UITraversal::Walk(**it, w, h, [&](const WidgetVisit& visit) {
            auto* button = visit.Object.GetComponent<Button>();
            if (button == nullptr || !(button->*answers) || !visit.BlocksRaycasts || visit.Alpha <= 0.0F ||
                !button->IsInteractable()) {
                return;
            }
            const Vector2 pixel = visit.Where.ToPixels.Apply(visit.Where.Rect.Centre());
            inCanvas.push_back({button, {pixel.x, static_cast<float>(h) - pixel.y}});
        });
        // Drawn later is on top; a button under another screen's backdrop is not the one on top.
        for (auto candidate = inCanvas.rbegin(); candidate != inCanvas.rend(); ++candidate) {
            GameObject* top = Raycast(candidate->Centre);
            // A hit on a child such as the label counts as the button itself. If something else is
            // on top, the search moves on to the next candidate, also in lower canvases.
            if (top != nullptr && Contains(&candidate->Target->Owner(), top)) {
                return candidate->Target;
            }
        }
    }
    return nullptr;
}

bool UIEventSystem::PressBack() {
    Button* button = BackButton();
    // False tells ProcessKey to pass the key on.
    if (button == nullptr) {
        return false;
    }
    button->Press();
    return true;
}

void UIEventSystem::OnWheel(float dy, Vector2 position) {
    if (Observer != nullptr) {
        Observer->OnWheel(dy, position);
    }
    if (!_enabled) {
        return;
    }
    // The wheel goes to the nearest scroll handler at or above the widget under the pointer, at
    // once and not through the queue. Over empty space the target is null and Send does nothing.
    GameObject* target = FindHandlerObject<IScrollHandler>(Raycast(position));
    Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(dy); });
}

}  // namespace Platform::UI
